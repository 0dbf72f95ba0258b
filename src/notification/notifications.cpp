/*
 * Shows the member's notifications as a column of rows and thin dividers inside a refresh frame.
 * The first show clears local notifications on phones and starts a refresh. Each refresh awaits
 * the server request, stores the parsed list and rebuilds the rows.
 */
#include "notification/notifications.h"

#include "components/refreshFrame.h"
#include "core/styles.h"
#include "notification/notificationItemWidget.h"
#include "platform/localNotifier.h"
#include "core/utils.h"

#include <QFrame>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

Notifications::Notifications(QWidget* parent)
    : QWidget(parent)
    , m_list(new QWidget)
    , m_rows(new QVBoxLayout(m_list))
    , m_frame(new RefreshFrame(m_list, [this] { return refresh(); }))
{
    setObjectName(QStringLiteral("Notifications"));
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // The stretch is the one item redraw never removes, and it keeps the rows packed at the top.
    m_rows->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
}

void Notifications::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show schedules the load.
    if (std::exchange(m_shown, true))
        return;
    QTimer::singleShot(0, this, [this] {
        if (Utils::isMobile())
            LocalNotifier::instance().cancelAll();
        m_frame->refresh();
    });
}

QCoro::Task<void> Notifications::refresh()
{
    // The widget may be deleted while the request is out, so this guard is checked before any
    // member is touched.
    QPointer<Notifications> self(this);
    const MyResult result = co_await CustomNotification::request();
    if (!self || !result.status)
        co_return;
    if (std::optional<QList<CustomNotification>> loaded = result.dataToNotifications()) {
        m_notifications = *loaded;
        redraw();
    }
}

void Notifications::redraw()
{
    // Removes every row and divider and leaves only the stretch. Each notification i then takes
    // index 2i and its divider 2i+1, so three notifications fill indexes 0 to 5, with the stretch
    // at 6.
    while (m_rows->count() > 1)
        delete m_rows->takeAt(0)->widget();
    for (qsizetype i = 0; i < m_notifications.size(); ++i) {
        m_rows->insertWidget(int(2 * i), new NotificationItemWidget(m_notifications[i]));
        auto* divider = new QFrame;
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background: %1;").arg(Styles::withOpacity(Styles::muted, 0.3).name(QColor::HexArgb)));
        m_rows->insertWidget(int(2 * i + 1), divider);
    }
}
