/*
 * Shows one notification as a row of name, content and date. A release inside the row asks the
 * server to mark it read and opens the full text in an info dialog.
 */
#include "notification/notificationItemWidget.h"

#include "components/dialogs.h"
#include "components/myText.h"
#include "core/spacing.h"

#include <QMouseEvent>
#include <QVBoxLayout>

NotificationItemWidget::NotificationItemWidget(CustomNotification notification, QWidget* parent)
    : QWidget(parent)
    , m_notification(std::move(notification))
{
    setObjectName(QStringLiteral("NotificationItemWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(flex2, flex, flex2, flex);
    layout->setSpacing(flexH);
    // A notification without a name gets no title line, so the content comes first.
    if (!m_notification.name.isEmpty())
        layout->addWidget(new MyText(m_notification.name, TextStyle { .weight = 500, .size = 16, .color = Styles::cream }));
    layout->addWidget(new MyText(m_notification.content, TextStyle { .size = 14, .color = Qt::white }));
    auto* date = new MyText(m_notification.myDate(), TextStyle { .size = 11, .color = Styles::muted });
    date->setObjectName(QStringLiteral("date"));
    layout->addWidget(date);
}

// A press let go off the row, as a drag of the list ends, is no tap.
void NotificationItemWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // event->position() is in the row's own coordinates, which are the ones rect() uses.
    if (!rect().contains(event->position().toPoint()))
        return;
    CustomNotification::requestRead(m_notification.id);
    update();
    showInfoDialog(m_notification.name, m_notification.content);
}
