#pragma once

#include "fakes/fakeBackend.h"

#include <QDateTime>

class DemoSales;

// The sales a staff member manages, kept in the order store: dated at run
// time in every status and order type, VIP orders of today (one open, one
// paid) and of yesterday, on two pages of "member/sales" and an empty third;
// the sales the store created since lead the first page.
// They offer the store's payment methods. Item returns, e-receipt retakes,
// the serving employee and the e-mail of e-receipts act on the store.
class DemoStaffSales
{
public:
    static inline const QString openVipId = QStringLiteral("staff-vip-open");
    static constexpr qint64 firstNo = 8000101;
    // Picture numbers of the sale lines' dishes, after the menu's.
    static constexpr int pictureOfDish = 9200;

    // isStaff tells the staff's lists from the others', which others answers.
    DemoStaffSales(FakeBackend& api, DemoSales& store, const QDateTime& now = QDateTime::currentDateTime(),
        std::function<bool(const FakeRequest&)> isStaff = {}, FakeBackend::Handler others = {});

    // The sales of a page from 1, as the list sends them: the first leads
    // with the sales the store created, newest first.
    Json page(int number) const;
    // Every staff sale offers methods, the branch's payment methods.
    void offer(const Json& methods);

private:
    FakeResponse list(const FakeRequest& request) const;
    FakeResponse returnItem(const FakeRequest& request);
    FakeResponse takeAgain(const FakeRequest& request);
    FakeResponse serviceEmployee(const FakeRequest& request);
    static FakeResponse sendMail(const FakeRequest& request);
    Json* sale(const FakeRequest& request, const char* key);

    DemoSales& m_store;
    QList<QStringList> m_pages;
    std::function<bool(const FakeRequest&)> m_isStaff;
    FakeBackend::Handler m_others;
};
