#pragma once

#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class RefreshFrame;

// The frame of the back-office stock panes: a light grey ground with the
// faded stamp, a pull-to-refresh scroll view that always pulls, and a tap
// on no control takes the keyboard focus away. It shows one page, an app
// bar and its content, at a time; pages it was given stay with it, hidden.
class StockFrame : public QWidget
{
    Q_OBJECT
public:
    explicit StockFrame(std::function<QCoro::Task<void>()> onRefresh, QWidget* parent = nullptr);

    void showPage(QWidget* appBar, QWidget* content);
    RefreshFrame* refreshFrame() const { return m_refresh; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_stamp;
    QWidget* m_header;
    QWidget* m_content;
    RefreshFrame* m_refresh;
};
