#pragma once

#include "fakes/demoAccounts.h"
#include "fakes/fakeBackend.h"

#include <QDateTime>

// The demo branch's piece-rate work on a fake backend: two technology
// cards, the productions (listed by date and recorded), the pay they earn
// per day or month, the employees of each demo branch with the master list
// and their salary lines, and the payroll of the demo cook, who is an employee.
class DemoProduction
{
public:
    static inline const QString cookPhone = QStringLiteral("88112233");
    static inline const QString cookId = QStringLiteral("a1c0de00000000000000000000000003");

    DemoProduction(FakeBackend& api, const DemoAccounts& accounts, const QDateTime& now = QDateTime::currentDateTime());

    static Json technologyCards();
    static Json masterEmployees();
    // The demo cook's salary periods, the last three months, newest first,
    // and the sheet of each: its own hours, pay and deductions.
    static Json salaryDates(const QDateTime& now);
    static Json salaryFinish(int monthsBack = 1);

private:
    FakeResponse productions(const FakeRequest& request) const;
    FakeResponse create(const FakeRequest& request);
    FakeResponse pay(const FakeRequest& request) const;
    FakeResponse add(const FakeRequest& request);
    FakeResponse remove(const FakeRequest& request);
    FakeResponse salaries(const FakeRequest& request) const;
    FakeResponse payroll(const FakeRequest& request) const;
    std::string nameOf(const std::string& employeeId) const;
    // The staff of the signed-in manager's branch.
    Json& staffOf(const FakeRequest& request);

    const DemoAccounts& m_accounts;
    Json m_productions = Json::array();
    Json m_employees = Json::array();
    Json m_secondStaff;
    QDateTime m_now;
};
