#pragma once

#include "models/salaryTseh.h"

#include <QDateTime>
#include <QWidget>
#include <qcoro/qcorotask.h>

class MySliverAppBar;
class PeriodStrip;
class RefreshFrame;
class StockFrame;

// The hub's "ХББ орлого түүх": each employee's piece-rate pay for a day or
// a month, and on a tap the employee's production lines. The last list and
// mode outlive the page, until another member signs in.
class SemiProcessedHistory : public QWidget
{
    Q_OBJECT
public:
    explicit SemiProcessedHistory(QWidget* parent = nullptr);

    static const QList<SalaryTseh>& salaries();
    static bool isMonth();
    static const QDateTime& chosenDate();
    // The query texts of a period: startDate, and endDate in month mode.
    static QPair<QString, std::optional<QString>> periodTexts(bool isMonth, const QDateTime& chosen);

    PeriodStrip* period() const { return m_period; }
    StockFrame* frame() const { return m_frame; }

    QCoro::Task<void> _refresh();
    QCoro::Task<void> showLines(SalaryTseh pay);

private:
    void changePeriod(bool isMonth, const QDateTime& chosen);
    void redrawRows();

    StockFrame* m_frame;
    PeriodStrip* m_period;
    QWidget* m_page;
    QWidget* m_rows = nullptr;
};
