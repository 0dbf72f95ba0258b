#pragma once

#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;
class RefreshFrame;

// A full page of rows under an app bar that can always be pulled to
// refresh; the first frame shown runs the refresh once.
class RefreshPage : public QWidget
{
    Q_OBJECT
public:
    RefreshPage(QWidget* appBar, std::function<QCoro::Task<void>()> onRefresh, QWidget* parent = nullptr);

    RefreshFrame* frame() const { return m_frame; }

protected:
    QVBoxLayout* rows() const { return m_rows; }
    // Deletes every row.
    void clearRows();

private:
    QVBoxLayout* m_rows;
    RefreshFrame* m_frame;
};
