/*
 * Holds the back-office hub's page table and the rules that turn a page index into a drawer title,
 * a new page widget and a place in the drawer. The table's row order defines each index. make's
 * switch and the numbers in groups use the same indices, so moving a row in the table means
 * changing both of them to match. title reads a row's text as UTF-8. groups chooses which cards
 * the drawer shows from the branch's salary type.
 */
#include "crm/crmPages.h"

#include "crm/attendanceHistory.h"
#include "crm/attendanceWidget.h"
#include "crm/branchInfoWidget.h"
#include "crm/semiProcessedHistory.h"
#include "crm/semiProcessedInWidget.h"
#include "crm/vipOrders.h"
#include "invoice/employeesWidget.h"
#include "crm/manageMemberSale.h"
#include "crm/manageMenuItem.h"
#include "crm/materialSettings.h"
#include "invoice/invoiceBalanceWidget.h"
#include "invoice/invoiceInWidget.h"
#include "invoice/invoiceLossWidget.h"
#include "invoice/inventoryWidget.h"
#include "invoice/invoiceOutWidget.h"
#include "invoice/reportBranchSalePaymentsWidget.h"
#include "invoice/reportBranchSaleProductsWidget.h"
#include "requestOrder/requestOrderWidget.h"

namespace CrmPages {

const std::array<CrmPage, count>& table()
{
    // A function-local static, built on the first call and shared after it. Its row order is the
    // page index: row 3 is InvoiceInWidget, and make builds that same class for case 3.
    static const std::array<CrmPage, count> pages { {
        { "EmployeesWidget", "Ажилчид", 0xe7ef },
        { "AttendanceWidget", "Цаг бүртгэл", 0xe8b5 },
        { "RequestOrderWidget", "Захиалга", 0xe8cc },
        { "InvoiceInWidget", "Орлого", 0xe168 },
        { "InvoiceOutWidget", "Зарлага", 0xe169 },
        { "InvoiceLossWidget", "Хорогдол", 0xe872 },
        { "InvoiceBalanceWidget", "Үлдэгдэл", 0xe85c },
        { "ManageMenuItem", "Цэсний тохиргоо", 0xe561 },
        { "BranchInfoWidget", "Салбарын тохиргоо", 0xe8d1 },
        { "SemiProcessedInWidget", "ХББ орлого", 0xe869 },
        { "ManageMemberSale", "Борлуулалт", 0xe8b0 },
        { "ReportBranchSaleProductsWidget", "Борлуулсан бүтээгдэхүүн", 0xe57a },
        { "ReportBranchSalePaymentsWidget", "Борлуултын орлого", 0xe227 },
        { "InventoryWidget", "Тооллого", 0xe242 },
        { "VipOrders", "VIP захиалга", 0xe838 },
        { "MaterialSettings", "Материалын тохиргоо", 0xe8b8 },
        { "AttendanceHistory", "Цаг бүртгэл түүх", 0xe889 },
        { "SemiProcessedHistory", "ХББ орлого түүх", 0xe889 },
    } };
    return pages;
}

QString title(int index)
{
    // at() throws std::out_of_range for an index outside 0..count-1, so signOut (-1) cannot be
    // passed here.
    return QString::fromUtf8(table().at(index).title);
}

QWidget* make(int index)
{
    // The cases are not in table order. Each case number has to match the table row of the class
    // it builds.
    switch (index) {
    case 0:
        return new EmployeesWidget;
    case 2:
        return new RequestOrderWidget;
    case 1:
        return new AttendanceWidget;
    case 3:
        return new InvoiceInWidget;
    case 4:
        return new InvoiceOutWidget;
    case 5:
        return new InvoiceLossWidget;
    case 6:
        return new InvoiceBalanceWidget;
    case 11:
        return new ReportBranchSaleProductsWidget;
    case 12:
        return new ReportBranchSalePaymentsWidget;
    case 13:
        return new InventoryWidget;
    case 9:
        return new SemiProcessedInWidget;
    case 17:
        return new SemiProcessedHistory;
    case 7:
        return new ManageMenuItem;
    case 8:
        return new BranchInfoWidget;
    case 15:
        return new MaterialSettings;
    case 16:
        return new AttendanceHistory;
    case 10:
        return new ManageMemberSale;
    case 14:
        return new VipOrders;
    }
    // An index without a case, signOut included, ends the program here instead of returning null.
    qFatal("No back-office page %d", index);
}

QList<Group> groups(std::optional<qint64> salaryType)
{
    // An empty optional compares unequal to both 0 and 1, so a branch with no salary type gets
    // neither the sales cards nor the production card.
    const bool sales = salaryType == 0;
    const bool production = salaryType == 1;
    // The employees page always heads the drawer.
    QList<Group> shown { Group { { 0 } } };
    if (sales)
        shown.append(Group { { 1, 16 } });
    shown.append(Group { { 15 } });
    // The second field turns on dividers between this card's entries.
    shown.append(Group { { 2, 3, 4, 5, 6, 13 }, true });
    if (sales)
        shown.append(Group { { 7, 10, 11, 12, 14 }, true });
    shown.append(Group { { 8 } });
    if (production)
        shown.append(Group { { 9, 17 } });
    // Always last. For salary type 1 the result is {0}, {15}, {2,3,4,5,6,13}, {8}, {9,17}, {-1}.
    shown.append(Group { { signOut } });
    return shown;
}

}
