#pragma once

#include "models/salaryFinish.h"

#include <QDateTime>
#include <QWidget>
#include <qcoro/qcorotask.h>

class RefreshFrame;
class QVBoxLayout;

// The payroll sheet of one period: the body rows scroll, the footer rows
// stay under them. A failed load leaves the sheet as it was.
class EmployeeSalaryDetail : public QWidget
{
    Q_OBJECT
public:
    // A missing start or end is now, a missing id "".
    EmployeeSalaryDetail(const std::optional<QDateTime>& start, const std::optional<QDateTime>& end,
        const std::optional<QString>& employeeId, QWidget* parent = nullptr);

    const std::optional<SalaryFinish>& sheet() const { return m_sheet; }
    RefreshFrame* refreshFrame() const { return m_frame; }

    QCoro::Task<void> _refresh();

private:
    void redraw();

    QDateTime m_start;
    QDateTime m_end;
    QString m_employeeId;
    std::optional<SalaryFinish> m_sheet;
    QWidget* m_body;
    QWidget* m_footer;
    RefreshFrame* m_frame;
};
