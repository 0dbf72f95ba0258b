#include "platform/pushService.h"

static PushService* installedService = nullptr;

QCoro::Task<void> PushService::subscribeToTopic(QString)
{
    co_return;
}

QCoro::Task<void> PushService::unsubscribeFromTopic(QString)
{
    co_return;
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
