/*
 * Declares the employees page, whose m_page switches between the list (0) and one employee's
 * salary detail (1). The accessors expose its loaded lists, its selection and its buttons.
 */
#pragma once

#include "models/employee.h"
#include "models/salary.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class MyIconButton;
class MySliverAppBar;
class StockFrame;

// The hub's "Ажилчид": the branch's employees, adding one from the master
// list, and one employee's salary lines with their totals and removal.
class EmployeesWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EmployeesWidget(QWidget* parent = nullptr);

    int page() const { return m_page; }
    const QList<Employee>& employees() const { return m_employees; }
    const QList<Employee>& masterEmployees() const { return m_master; }
    const QList<Salary>& salaries() const { return m_salaries; }
    const std::optional<Employee>& selected() const { return m_selected; }
    MyIconButton* addButton() const { return m_add; }
    MyIconButton* removeButton() const { return m_remove; }
    StockFrame* frame() const { return m_frame; }

    QCoro::Task<void> _refresh();
    QCoro::Task<void> openEmployee(Employee employee);
    void backToList();
    QCoro::Task<void> addEmployee();
    QCoro::Task<void> removeEmployee();

private:
    QCoro::Task<void> loadEmployees();
    QCoro::Task<void> runAdd();
    QCoro::Task<void> runRemove();
    void showList();
    void showDetail();
    QWidget* buildList();
    QWidget* buildDetail() const;

    // 0 for the list page, 1 for the detail page.
    int m_page = 0;
    QList<Employee> m_employees;
    // Cached master employees; empty until the first add, and cleared by every employee load.
    QList<Employee> m_master;
    QList<Salary> m_salaries;
    // The employee shown on the detail page; it is kept after returning to the list.
    std::optional<Employee> m_selected;
    StockFrame* m_frame;
    MySliverAppBar* m_listBar;
    MyIconButton* m_add;
    // Null until the first detail page is shown; replaced with each new detail bar.
    MyIconButton* m_remove = nullptr;
    QWidget* m_list = nullptr;
    QWidget* m_detailBar = nullptr;
    QWidget* m_detail = nullptr;
};
