#pragma once

#include "core/enums.h"

#include <QObject>
#include <QString>
#include <optional>

// The state of the shared loading dialog.
struct LoadingData
{
    std::optional<QString> message;
    std::optional<LoadingType> type;
    bool showCloseButton = false;

    bool textIsEmpty() const { return !message || message->isEmpty(); }
};

// The app-wide holder of the loading dialog's state. Every operation but
// clear emits changed.
class Loading : public QObject
{
    Q_OBJECT
public:
    static Loading& instance();

    const LoadingData& data() const { return m_data; }

    // The error box: the message, the error icon and the close button.
    void setData(const QString& message);
    void setMessage(const QString& message);
    void setType(LoadingType type);
    // Hides the close button.
    void setCloseButton();
    // A fresh state, without telling anyone.
    void clear();

Q_SIGNALS:
    void changed();

private:
    Loading() = default;
    LoadingData m_data;
};
