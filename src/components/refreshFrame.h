#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QScroller>
#include <QTimer>
#include <functional>
#include <qcoro/qcorotask.h>

class MyText;
class QScrollBar;
class QScrollEvent;
class MySliverAppBar;
class VectorAnimation;

// What the load-more footer shows.
enum class LoadState { idle, canLoading, loading, failed, noMore };

// A scrolling page with an optional pinned header that follows a finger:
// pulled down beyond its top (a drag from any point of it, or the wheel)
// far enough, it runs onRefresh under a spinner, even when it is too short
// to scroll; a pinned MySliverAppBar stretches while it is pulled. With
// onLoadMore set, a footer under the content runs it when pulled up beyond
// the bottom. A wheel pull that rests short of the trigger springs back.
class RefreshFrame : public QWidget
{
    Q_OBJECT
public:
    RefreshFrame(QWidget* content, std::function<QCoro::Task<void>()> onRefresh, QWidget* header = nullptr, QWidget* parent = nullptr);

    static constexpr int triggerDistance = 80;
    // A wheel pull springs back once the wheel rests this long.
    static constexpr int wheelRestMs = 300;

    QScrollArea* scrollArea() const { return m_scroll; }
    bool isRefreshing() const { return m_refreshing; }
    int pull() const { return m_pull; }
    // Runs onRefresh unless a refresh is already running.
    QCoro::Task<void> refresh();

    // Lays the vertical scroll bar over the content's right edge instead of
    // beside it: the content keeps the frame's width whether it scrolls or
    // not, and its right margin holds the bar.
    void setScrollBarOverContent();

    // Adds the load-more footer.
    void setOnLoadMore(std::function<QCoro::Task<void>()> onLoadMore);
    // Runs onLoadMore unless a load is already running; the footer goes
    // back to idle when it ends.
    QCoro::Task<void> loadMore();
    LoadState loadState() const { return m_loadState; }
    static QString footerText(LoadState state);

Q_SIGNALS:
    void refreshed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The footer's text, readable on the page's ground.
    void colourFooter();
    void setPull(int pull);
    // A drag beyond the ends pulls; letting go releases the pull.
    void followDrag(const QScrollEvent* event);
    void dragStateChanged(QScroller::State state);
    // A wheel turn beyond the ends pulls, as far as the turns go.
    bool pullByWheel(int delta);
    void release();
    void setPullUp(int pull);
    void releaseUp();
    void setLoadState(LoadState state);
    bool atTop() const;
    bool atBottom() const;
    void followScrollBar();

    QScrollArea* m_scroll;
    QWidget* m_header;
    VectorAnimation* m_spinner;
    QScrollBar* m_overBar = nullptr;
    std::function<QCoro::Task<void>()> m_onRefresh;
    bool m_refreshing = false;
    std::function<QCoro::Task<void>()> m_onLoadMore;
    QWidget* m_footer = nullptr;
    MyText* m_footerText = nullptr;
    VectorAnimation* m_footerSpinner = nullptr;
    LoadState m_loadState = LoadState::idle;
    QScroller* m_scroller = nullptr;
    QScroller::State m_dragState = QScroller::Inactive;
    QTimer m_wheelRest;
    int m_pullUp = 0;
    int m_pull = 0;
};
