#pragma once

#include "models/customNotification.h"

#include <QWidget>

// One row of the notification list; a tap marks it read and shows it whole.
class NotificationItemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NotificationItemWidget(CustomNotification notification, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CustomNotification m_notification;
};
