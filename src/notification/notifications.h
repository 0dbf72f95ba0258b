/*
 * Declares the notifications list widget: the loaded notifications, the rows that show them and
 * the refresh frame that reloads them.
 */
#pragma once

#include "models/customNotification.h"

#include <QList>
#include <QWidget>
#include <qcoro/qcorotask.h>

class RefreshFrame;
class QVBoxLayout;

// The member's notifications, reloaded on pull-to-refresh.
class Notifications : public QWidget
{
    Q_OBJECT
public:
    explicit Notifications(QWidget* parent = nullptr);

    const QList<CustomNotification>& notifications() const { return m_notifications; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> refresh();
    void redraw();

    QList<CustomNotification> m_notifications;
    QWidget* m_list;
    QVBoxLayout* m_rows;
    RefreshFrame* m_frame;
    // Set by the first show so that only it starts the initial load.
    bool m_shown = false;
};
