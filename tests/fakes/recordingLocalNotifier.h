/*
 * A notifier that keeps each shown notification in shown and counts cancelAll calls, displaying
 * nothing.
 */
#pragma once

#include "platform/localNotifier.h"

#include <QList>

// Records the notifications the program would show.
class RecordingLocalNotifier : public LocalNotifier
{
public:
    struct Shown
    {
        int id = 0;
        QString title;
        QString body;
        QString payload;
    };

    RecordingLocalNotifier();
    ~RecordingLocalNotifier() override;

    QList<Shown> shown;
    // Bumped by cancelAll; shown keeps its entries.
    int clears = 0;

    void show(int id, QString title, QString body, QString payload) override;
    void cancelAll() override { ++clears; }
};
