#pragma once

#include "models/attendance.h"

#include <QDateTime>
#include <QMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class Button;
class DatePicker;
class StockFrame;

// The hub's "Цаг бүртгэл түүх": hours and pay summed per employee for a day
// or a month, with a breakdown per position. The list and the mode outlive
// the page; the list is emptied when the signed-in member changes.
class AttendanceHistory : public QWidget
{
    Q_OBJECT
public:
    explicit AttendanceHistory(QWidget* parent = nullptr);

    // The list last loaded and the month flag, shared by every visit.
    static const QList<Attendance>& items();
    static bool isMonth();
    const QDateTime& date() const { return m_date; }

    // Shifts by employeeId, or by position name, in order of first appearance.
    static QList<QList<Attendance>> _groupItems(const QList<Attendance>& shifts);
    static QList<QList<Attendance>> groupItemsByPosition(const QList<Attendance>& shifts);
    // Hours without a point when whole; pay as a real number.
    static QString sumWorkedTime(const QList<Attendance>& shifts);
    static double sumSalary(const QList<Attendance>& shifts);

    QCoro::Task<void> _refresh();
    void flipMode();
    void chooseDate(const QDateTime& date);
    QCoro::Task<void> showBreakdown(QList<Attendance> shifts);

private:
    static QString modeTitle();
    void redraw();
    void rebuildStrip();

    QDateTime m_date;
    StockFrame* m_frame;
    Button* m_mode;
    QWidget* m_page;
    DatePicker* m_strip = nullptr;
    QWidget* m_rows = nullptr;
};
