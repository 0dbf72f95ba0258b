#pragma once

#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <qcoro/qcorotask.h>

class MySliverAppBar;
class VectorAnimation;

// A scrolling page with an optional pinned header: pulled down beyond its
// top (drag or wheel) far enough, it runs onRefresh under a spinner; a
// pinned MySliverAppBar stretches while it is pulled.
class RefreshFrame : public QWidget
{
    Q_OBJECT
public:
    RefreshFrame(QWidget* content, std::function<QCoro::Task<void>()> onRefresh, QWidget* header = nullptr, QWidget* parent = nullptr);

    static constexpr int triggerDistance = 80;

    QScrollArea* scrollArea() const { return m_scroll; }
    bool isRefreshing() const { return m_refreshing; }
    int pull() const { return m_pull; }
    // Runs onRefresh unless a refresh is already running.
    QCoro::Task<void> refresh();

Q_SIGNALS:
    void refreshed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setPull(int pull);
    void release();
    bool atTop() const;

    QScrollArea* m_scroll;
    QWidget* m_header;
    VectorAnimation* m_spinner;
    std::function<QCoro::Task<void>()> m_onRefresh;
    bool m_refreshing = false;
    bool m_dragging = false;
    int m_dragStart = 0;
    int m_pull = 0;
};
