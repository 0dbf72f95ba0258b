#pragma once

#include "fakes/demoBranchIds.h"
#include "fakes/demoBackend.h"

#include <QDateTime>

// Demo data of the branch pages on a fake backend: a second branch "UB02"
// paid from sales and attendance with its manager 95112244, the branch of
// each signed-in member with its saved hours, discount rights, the menu's
// visibility switch, the staff, positions, time balance and the shifts,
// which open, close and get their pay as the pages ask.
class DemoBranchPages
{
public:
    static inline const QString secondManagerPhone = QStringLiteral("95112244");
    static inline const QString secondBranchId = QString::fromLatin1(demoZaisanBranchId);
    // The QR code of that branch's VIP table "V01".
    static inline const QString secondBranchTableQr = QStringLiteral("3F6C2A9E8B414D7A9E05C1B2D3E4F5A6V01");

    DemoBranchPages(FakeBackend& api, DemoBackend& demo, const QDateTime& now = QDateTime::currentDateTime());

    // The staff of "UB02", who work the shifts.
    static Json employees();
    static Json positions();
    static Json timeBalances();
    // Shifts of the last days of now: closed ones, one still open today.
    static Json shifts(const QDateTime& now);

private:
    Json* branchOf(const FakeRequest& request);
    FakeResponse updateBranch(const FakeRequest& request);
    FakeResponse switchVisible(const FakeRequest& request);
    FakeResponse listShifts(const FakeRequest& request) const;
    FakeResponse openShift(const FakeRequest& request);
    FakeResponse closeShift(const FakeRequest& request);
    FakeResponse calculate(const FakeRequest& request);

    DemoBackend& m_demo;
    Json m_secondBranch;
    Json m_shifts;
    int m_opened = 0;
};
