/*
 * Keeps the single loading-dialog state and signals changed from every setter, while clear resets
 * it silently.
 */
#include "components/loading.h"

Loading& Loading::instance()
{
    // Created on first use and never deleted, so it lives until the process exits.
    static Loading* loading = new Loading;
    return *loading;
}

void Loading::setData(const QString& message)
{
    m_data.message = message;
    m_data.type = LoadingType::error;
    m_data.showCloseButton = true;
    Q_EMIT changed();
}

void Loading::setMessage(const QString& message)
{
    m_data.message = message;
    Q_EMIT changed();
}

void Loading::setType(LoadingType type)
{
    m_data.type = type;
    Q_EMIT changed();
}

void Loading::setCloseButton()
{
    m_data.showCloseButton = false;
    Q_EMIT changed();
}

void Loading::clear()
{
    m_data = LoadingData();
}
