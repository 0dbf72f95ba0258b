#include "crm/managerWalk.h"
#include "testRegistry.h"

// The manager of the device key, 95112233: production, salary type 1.
class TestManagerWalk : public ManagerWalk
{
    Q_OBJECT

public:
    TestManagerWalk()
        : ManagerWalk(QStringLiteral("95112233"))
    {
    }
};

// 95112244: sales and attendance, salary type 0.
class TestSalesManagerWalk : public ManagerWalk
{
    Q_OBJECT

public:
    TestSalesManagerWalk()
        : ManagerWalk(QStringLiteral("95112244"))
    {
    }
};

KELVARO_TEST(TestManagerWalk)
KELVARO_TEST(TestSalesManagerWalk)
#include "tst_managerWalk.moc"
