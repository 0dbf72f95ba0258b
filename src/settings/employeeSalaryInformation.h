#pragma once

#include "models/salaryDate.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class PageAppBar;
class RefreshFrame;
class QVBoxLayout;

// The signed-in employee's salary periods; a period opens its sheet. A
// failed load says so and closes the page.
class EmployeeSalaryInformation : public QWidget
{
    Q_OBJECT
public:
    explicit EmployeeSalaryInformation(QWidget* parent = nullptr);

    const QList<SalaryDate>& periods() const { return m_periods; }
    const QString& employeeId() const { return m_employeeId; }
    RefreshFrame* refreshFrame() const { return m_frame; }
    PageAppBar* appBar() const { return m_bar; }

    QCoro::Task<void> _onRefresh();
    void openPeriod(const SalaryDate& period);

private:
    QCoro::Task<void> failed(QString message);
    void redraw();

    QList<SalaryDate> m_periods;
    QString m_employeeId;
    QVBoxLayout* m_column;
    PageAppBar* m_bar = nullptr;
    QWidget* m_rows;
    RefreshFrame* m_frame;
};
