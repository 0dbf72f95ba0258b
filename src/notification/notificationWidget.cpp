/*
 * Holds the notifications tab under a fixed app bar, and swaps its body between the list and an
 * empty page whenever the data provider reports a change, depending on whether a token is stored.
 */
#include "notification/notificationWidget.h"

#include "components/pageAppBar.h"
#include "core/utils.h"
#include "notification/notifications.h"
#include "providers/dataProvider.h"

#include <QVBoxLayout>

NotificationWidget::NotificationWidget(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("NotificationWidget"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(new PageAppBar(QString(), PageAppBarOptions { .showBackButton = false, .titleKey = QStringLiteral("notification") }));
    connect(&DataProvider::instance(), &DataProvider::changed, this, &NotificationWidget::redraw);
    redraw();
}

void NotificationWidget::redraw()
{
    const bool signedIn = !Utils::tokenIsEmpty();
    // Keeps the current body when it already matches the sign-in state, so an unrelated change
    // does not throw away the loaded list.
    if (m_body && (qobject_cast<Notifications*>(m_body) != nullptr) == signedIn)
        return;
    delete m_body;
    m_body = signedIn ? static_cast<QWidget*>(new Notifications) : new QWidget;
    m_layout->addWidget(m_body, 1);
}
