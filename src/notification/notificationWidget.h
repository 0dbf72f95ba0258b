#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

// The notifications tab: the list while a member is signed in, an empty
// page otherwise.
class NotificationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NotificationWidget(QWidget* parent = nullptr);

private:
    void redraw();

    QVBoxLayout* m_layout;
    QPointer<QWidget> m_body;
};
