/*
 * The default push service: no token, every subscription refused and every unsubscription reported
 * as done.
 */
#include "platform/pushService.h"

static PushService* installedService = nullptr;

QCoro::Task<QString> PushService::getToken()
{
    co_return QString();
}

QCoro::Task<bool> PushService::subscribeToTopic(QString)
{
    co_return false;
}

QCoro::Task<bool> PushService::unsubscribeFromTopic(QString)
{
    co_return true;
}

PushService& PushService::instance()
{
    static PushService none;
    return installedService ? *installedService : none;
}

void PushService::setInstance(PushService* service)
{
    installedService = service;
}
