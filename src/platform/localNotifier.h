#pragma once

#include <QString>

// Shows a notification of the program in the system's notification area.
// Tests install a recording notifier.
class LocalNotifier
{
public:
    virtual ~LocalNotifier() = default;
    // A new notification with the same id replaces the earlier one.
    virtual void show(int id, QString title, QString body, QString payload);
    // Clears the program's notifications from the notification area.
    virtual void cancelAll();

    static LocalNotifier& instance();
    // Installs another notifier; nullptr restores the system's. Not owned.
    static void setInstance(LocalNotifier* notifier);
};
