#pragma once

#include "backOffice/datePicker.h"
#include "backOffice/decimalField.h"
#include "backOffice/durationField.h"
#include "backOffice/stockPage.h"
#include "components/dateWidget.h"
#include "components/imageFilePicker.h"
#include "components/inkTile.h"
#include "components/loadingDialog.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/myTextField.h"
#include "components/myTextFormField.h"
#include "components/nextButton.h"
#include "components/settingsRightSideListTile.h"
#include "components/settingsSideListTile.h"
#include "crm/attendanceWidget.h"
#include "crm/crmDrawer.h"
#include "crm/demoSession.h"
#include "crm/memberSaleItemReturnDialog.h"
#include "crm/pictureCard.h"
#include "fakes/demoFolder.h"
#include "fakes/demoStaffSales.h"
#include "fakes/demoWalk.h"
#include "invoice/inventoryWidget.h"
#include "widgets/menu/restaurantMenuWidget.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>

// `scripts/demo.sh manager` walked whole for one of the demo managers (the
// second signed in from the settings tab after signing out of the hub).
// Every page of the drawer and the sub-pages it opens, which follow the
// window's width, are walked docked at 1280 px and slid in at 800 and 600,
// in each language; what the README has the manager save, and the dialogs
// a page opens, which keep their size, once, docked at 1280x800 in English,
// after the rest (a save changes the demo's data). One class per manager
// keeps each run short.
class ManagerWalk : public QObject
{
    Q_OBJECT

public:
    explicit ManagerWalk(const QString& phone)
        : m_phone(phone)
    {
    }

private:
    using Path = void (ManagerWalk::*)();

    QString m_phone;
    DemoWalk walk;
    std::optional<DemoSession> session;

    Navigator* navigator() const { return session->window.get(); }
    CrmWidget* hub() const { return session->hub(); }
    QString page() const { return hub()->page()->objectName(); }

    QString name(const QString& step) const { return QStringLiteral("manager-%1-%2").arg(Utils::branch.code.value_or(QString()), step); }
    // A step of the page shown.
    void pageStep(const QString& step) { walk.step(name(page() + u'-' + step)); }

    // What a page offers beyond its first view, walked at every size.
    static const QHash<QString, Path>& subPages()
    {
        static const QHash<QString, Path> paths {
            { QStringLiteral("EmployeesWidget"), &ManagerWalk::employeeSalaries },
            { QStringLiteral("InvoiceInWidget"), &ManagerWalk::invoiceLines },
            { QStringLiteral("InvoiceOutWidget"), &ManagerWalk::invoiceLines },
            { QStringLiteral("InvoiceBalanceWidget"), &ManagerWalk::balancesByPiece },
            { QStringLiteral("InvoiceLossWidget"), &ManagerWalk::lossLines },
            { QStringLiteral("RequestOrderWidget"), &ManagerWalk::requestOrderPages },
            { QStringLiteral("SemiProcessedInWidget"), &ManagerWalk::productionForm },
            { QStringLiteral("ManageMemberSale"), &ManagerWalk::saleDetail },
            { QStringLiteral("VipOrders"), &ManagerWalk::saleDetail },
        };
        return paths;
    }

    // What the README has the manager save or open in a dialog, walked once.
    static const QHash<QString, Path>& edits()
    {
        static const QHash<QString, Path> paths {
            { QStringLiteral("EmployeesWidget"), &ManagerWalk::addEmployee },
            { QStringLiteral("InventoryWidget"), &ManagerWalk::newCount },
            { QStringLiteral("InvoiceLossWidget"), &ManagerWalk::newLoss },
            { QStringLiteral("RequestOrderWidget"), &ManagerWalk::newRequestOrder },
            { QStringLiteral("SemiProcessedInWidget"), &ManagerWalk::productionDialogs },
            { QStringLiteral("InvoiceBalanceWidget"), &ManagerWalk::spendMaterials },
            { QStringLiteral("MaterialSettings"), &ManagerWalk::typeDayCount },
            { QStringLiteral("BranchInfoWidget"), &ManagerWalk::branchSettings },
            { QStringLiteral("SemiProcessedHistory"), &ManagerWalk::historyByMonth },
            { QStringLiteral("AttendanceWidget"), &ManagerWalk::closeShift },
            { QStringLiteral("AttendanceHistory"), &ManagerWalk::historyByMonth },
            { QStringLiteral("ManageMenuItem"), &ManagerWalk::hideProduct },
            { QStringLiteral("ReportBranchSaleProductsWidget"), &ManagerWalk::reportOfADay },
            { QStringLiteral("ReportBranchSalePaymentsWidget"), &ManagerWalk::reportOfADay },
            { QStringLiteral("ManageMemberSale"), &ManagerWalk::salesNarrowedAndReturned },
            { QStringLiteral("VipOrders"), &ManagerWalk::vipOrder },
        };
        return paths;
    }

    // The hub of the device key's manager, 95112233, then the row's manager.
    void startShell(QSize size)
    {
        session->startShell(size);
        walk.begin(navigator(), navigator());
        walk.step(name(QStringLiteral("hub")));
        if (m_phone != QStringLiteral("95112233"))
            signInAgain(m_phone);
    }

    // Out of the hub, and in again as phone from the settings tab.
    void signInAgain(const QString& phone)
    {
        openDrawer();
        QVERIFY(walk.tap(hub()->drawer()->findChild<QWidget*>(QStringLiteral("signOut")), QStringLiteral("signOut")));
        QVERIFY(walk.shown(QStringLiteral("yes")));
        walk.step(name(QStringLiteral("signOut")));
        QVERIFY(walk.tap(QStringLiteral("yes")));
        walk.changeLanguage(name(QStringLiteral("language")), { QStringLiteral("tab3"), QStringLiteral("change_language") });
        walk.signIn(phone);
        QTRY_VERIFY_WITH_TIMEOUT(hub() && hub()->isVisible(), 8000);
        QTRY_COMPARE(Utils::branch.code, std::optional<QString>(QStringLiteral("UB02")));
        walk.step(name(QStringLiteral("hub")));
    }

    // At 800 px or less the menu button of the page's bar slides the drawer in.
    void openDrawer()
    {
        if (!hub()->drawerSlidesIn() || hub()->drawerOpening() == 1.0)
            return;
        // The bar's button; the menu settings' blocks share its name.
        QWidget* menu = nullptr;
        for (MyIconButton* button : hub()->page()->findChildren<MyIconButton*>(QStringLiteral("menu")))
            if (button->isVisible())
                menu = button;
        QVERIFY(walk.tap(menu, QStringLiteral("menu")));
        QTRY_COMPARE(hub()->drawerOpening(), 1.0);
    }

    void openPage(const QString& entry)
    {
        openDrawer();
        QVERIFY(walk.tap(hub()->drawer()->findChild<QWidget*>(entry), entry));
        QTRY_COMPARE(page(), entry);
        if (hub()->drawerSlidesIn())
            QTRY_COMPARE(hub()->drawerOpening(), 0.0);
        QTRY_COMPARE(navigator()->overlayCount(), 0);
        walk.step(name(entry));
    }

    QStringList entries() const
    {
        QStringList names;
        for (const SettingsSideListTile* tile : hub()->drawer()->findChildren<SettingsSideListTile*>())
            if (tile->objectName() != QStringLiteral("signOut"))
                names << tile->objectName();
        return names;
    }

    // Each entry of the drawer opened, with what paths has for it.
    void walkEntries(const QHash<QString, Path>& paths, bool openEvery)
    {
        for (const QString& entry : entries()) {
            const Path path = paths.value(entry);
            if (!path && !openEvery)
                continue;
            openPage(entry);
            if (path && !QTest::currentTestFailed())
                (this->*path)();
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The first shown row of the list of that name, once its rows came.
    QWidget* firstRow(const QString& list) const
    {
        QWidget* row = nullptr;
        static_cast<void>(QTest::qWaitFor([&] {
            if (QWidget* rows = walk.shown(list, 0))
                for (SettingsRightSideListTile* tile : rows->findChildren<SettingsRightSideListTile*>())
                    if (!row && tile->isVisible())
                        row = tile;
            return row != nullptr;
        }, 8000));
        return row;
    }

    // The shown row whose title begins with title.
    QWidget* rowTitled(const QString& title) const
    {
        InkTile* row = nullptr;
        static_cast<void>(QTest::qWaitFor([&] {
            for (InkTile* tile : navigator()->topRoute()->findChildren<InkTile*>())
                if (const MyText* text = tile->findChild<MyText*>(); tile->isVisible() && text && text->text().startsWith(title))
                    row = tile;
            return row != nullptr;
        }, 8000));
        return row;
    }

    // The bar's back button, until the view named shown is back.
    void back(const QString& shown)
    {
        QVERIFY(walk.tap(QStringLiteral("back")));
        QVERIFY2(walk.shown(shown), qPrintable(shown));
    }

    // Waits for the dialog or note the last tap opens, once its loading has gone.
    bool dialogOpened(const QWidget* under) const
    {
        return QTest::qWaitFor([&] { return navigator()->topRoute() != under && LoadingDialog::openDialogs().isEmpty(); }, 8000);
    }

    // A dialog that a tap on the page's control of that name opens,
    // checked and closed by its own button or a tap beside it.
    void openDialog(const QString& control) { openDialog(walk.shown(control), control); }

    void openDialog(QWidget* control, const QString& step)
    {
        const QWidget* under = navigator()->topRoute();
        QVERIFY(walk.tap(control, step));
        QVERIFY2(dialogOpened(under), qPrintable(step));
        pageStep(step);
        closeDialog(under);
    }

    // Until the loading a tap started has gone.
    bool loaded() const
    {
        QTest::qWait(50);
        return QTest::qWaitFor([this] { return LoadingDialog::openDialogs().isEmpty(); }, 8000);
    }

    void closeDialog(const QWidget* under)
    {
        QWidget* close = walk.shown(QStringLiteral("close"), 500);
        if (!close)
            close = walk.shown(QStringLiteral("cancel"), 0);
        if (close)
            walk.tap(close, close->objectName());
        else
            walk.tapBarrier();
        QVERIFY(QTest::qWaitFor([&] { return navigator()->topRoute() == under; }, 8000));
    }

    // The question or note that the last tap brings, checked as step and
    // answered by the button of that name (a tap beside a note).
    void answer(const QString& step, const QString& button = QString())
    {
        QVERIFY2(QTest::qWaitFor([&] { return navigator()->overlayCount() > 0 && LoadingDialog::openDialogs().isEmpty(); }, 8000),
            qPrintable(step));
        const QPointer<QWidget> asked = navigator()->topRoute();
        pageStep(step);
        if (button.isEmpty())
            walk.tapBarrier();
        else
            QVERIFY(walk.tap(button));
        QVERIFY2(QTest::qWaitFor([&] { return !asked || navigator()->topRoute() != asked; }, 8000), qPrintable(step));
    }

    static void typeAnew(QLineEdit* editor, const QString& text)
    {
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        DemoWalk::type(editor, text);
    }

    // Sub-pages, at every size.

    // "Орлого" and "Зарлага": an invoice's lines.
    void invoiceLines()
    {
        QVERIFY(walk.tap(firstRow(QStringLiteral("invoices")), QStringLiteral("invoice")));
        QVERIFY(walk.shown(QStringLiteral("detail")));
        pageStep(QStringLiteral("lines"));
        back(QStringLiteral("invoices"));
    }

    void employeeSalaries()
    {
        QVERIFY(walk.tap(firstRow(QStringLiteral("list")), QStringLiteral("employee")));
        QVERIFY(walk.shown(QStringLiteral("detail")));
        pageStep(QStringLiteral("salaries"));
        back(QStringLiteral("list"));
    }

    // "Үлдэгдэл" by piece, and back by measure.
    void balancesByPiece()
    {
        for (const bool byPiece : { true, false }) {
            QVERIFY(walk.tap(QStringLiteral("byPiece")));
            const auto reloaded = [&] {
                const auto* label = qobject_cast<MyText*>(walk.shown(QStringLiteral("byPieceText"), 0));
                return label && label->text() == StockPage::byPieceLabel(byPiece) && LoadingDialog::openDialogs().isEmpty();
            };
            QVERIFY(QTest::qWaitFor(reloaded, 8000));
            pageStep(byPiece ? QStringLiteral("byPiece") : QStringLiteral("byMeasure"));
        }
    }

    // "Хорогдол": a loss's lines in the balances' units; the samples.
    void lossLines()
    {
        QVERIFY(walk.tap(firstRow(QStringLiteral("invoices")), QStringLiteral("loss")));
        QVERIFY(walk.shown(QStringLiteral("lines")));
        pageStep(QStringLiteral("lines"));
        back(QStringLiteral("ordersPage"));
        QVERIFY(walk.tap(rowTitled(QStringLiteral("Дээжний хасалт бүртгэх")), QStringLiteral("samples")));
        QVERIFY(walk.shown(QStringLiteral("samples")));
        pageStep(QStringLiteral("samples"));
        back(QStringLiteral("ordersPage"));
    }

    // ЗХ-0002 is for "Келваро Зайсан" from "UB01", whose manager gives it.
    static bool givesRequestOrder() { return Utils::branch.code == std::optional<QString>(QStringLiteral("UB01")); }

    // "Захиалга": ЗХ-0002 (to give, for UB01), and a new order's material picker.
    void requestOrderPages()
    {
        QVERIFY(walk.tap(rowTitled(QStringLiteral("ЗХ-0002")), QStringLiteral("ЗХ-0002")));
        QVERIFY(walk.shown(QStringLiteral("detailPage")));
        QCOMPARE(walk.shown(QStringLiteral("giveIcon"), 0) != nullptr, givesRequestOrder());
        pageStep(QStringLiteral("detail"));
        back(QStringLiteral("ordersPage"));
        openNewRequestOrder();
        back(QStringLiteral("ordersPage"));
    }

    // "Шинэ захиалга хийх" → "Бүтээгдэхүүн сонгох", its picker with the
    // suggested ones chosen, then the order's form again.
    void openNewRequestOrder()
    {
        QVERIFY(walk.tap(rowTitled(QStringLiteral("Шинэ захиалга хийх")), QStringLiteral("newOrder")));
        QVERIFY(walk.tap(QStringLiteral("pickMaterials")));
        QVERIFY(walk.tap(QStringLiteral("autoSelect")));
        QVERIFY(walk.shown(QStringLiteral("pickerRows")));
        pageStep(QStringLiteral("picker"));
        QVERIFY(walk.tap(QStringLiteral("back")));
        QVERIFY(walk.shown(QStringLiteral("materialRows")));
        pageStep(QStringLiteral("newOrder"));
    }

    void productionForm()
    {
        QVERIFY(walk.tap(QStringLiteral("newProduction")));
        QVERIFY(walk.shown(QStringLiteral("form")));
        walk.step(name(QStringLiteral("production-form")));
        QVERIFY(walk.tap(QStringLiteral("back")));
        QVERIFY(walk.shown(QStringLiteral("productions")));
    }

    // "Борлуулалт" and "VIP захиалга": a sale's facts, payments,
    // e-receipts and line cards.
    void saleDetail()
    {
        QVERIFY(walk.tap(firstRow(QStringLiteral("sales")), QStringLiteral("sale")));
        QVERIFY(walk.shown(QStringLiteral("saleItem")));
        pageStep(QStringLiteral("detail"));
        back(QStringLiteral("sales"));
    }

    // Saves and dialogs, once.

    void addEmployee() { openDialog(QStringLiteral("add_employee")); }

    void productionDialogs()
    {
        QVERIFY(walk.tap(QStringLiteral("newProduction")));
        QVERIFY(walk.shown(QStringLiteral("form")));
        openDialog(QStringLiteral("cardRow"));
        openDialog(QStringLiteral("addEmployee"));
        QVERIFY(walk.tap(QStringLiteral("back")));
        QVERIFY(walk.shown(QStringLiteral("productions")));
    }

    // "Үлдэгдэл": the materials-spend action and its note.
    void spendMaterials()
    {
        QVERIFY(walk.tap(QStringLiteral("materialsSpend")));
        answer(QStringLiteral("materialsSpend"));
    }

    // "Материалын тохиргоо": a day count typed, saved as typed.
    void typeDayCount()
    {
        QVERIFY(walk.shown(QStringLiteral("groups")));
        typeAnew(walk.shown<MyTextField>()->editor(), QStringLiteral("5"));
        QVERIFY(loaded());
        pageStep(QStringLiteral("typed"));
    }

    // "Салбарын тохиргоо": an opening hour typed saves as typed; "Хямдрал"
    // asks, makes the discount and tells it.
    void branchSettings()
    {
        // The card is drawn again with the saved hour.
        const auto hour = [this] { return hub()->page()->findChild<DurationField*>(QStringLiteral("Нээх цаг")); };
        QVERIFY(hour());
        DemoWalk::type(hour()->field()->editor(), QStringLiteral("0830"));
        QVERIFY(QTest::qWaitFor([&] { return hour() && hour()->field()->editor()->placeholderText() == QStringLiteral("08:30"); }, 8000));
        pageStep(QStringLiteral("openHour"));
        QVERIFY(walk.tap(rowTitled(QStringLiteral("Хямдрал")), QStringLiteral("Хямдрал")));
        answer(QStringLiteral("discount"), QStringLiteral("yes"));
        answer(QStringLiteral("discountMade"));
    }

    // "ХББ орлого түүх" and "Цаг бүртгэл түүх": an employee's lines, and the
    // month mode.
    void historyByMonth()
    {
        const QString rows = page() == QStringLiteral("AttendanceHistory") ? QStringLiteral("rows") : QStringLiteral("salaries");
        openDialog(firstRow(rows), QStringLiteral("lines"));
        for (const QString& step : { QStringLiteral("byMonth"), QStringLiteral("byDay") }) {
            QVERIFY(walk.tap(walk.shown(QStringLiteral("periodMode"), 0) ? QStringLiteral("periodMode") : QStringLiteral("mode")));
            QVERIFY(loaded());
            pageStep(step);
        }
    }

    // "Цэсний тохиргоо": a tap hides a product, another shows it again.
    void hideProduct()
    {
        PictureCard* card = walk.shown<PictureCard>();
        QVERIFY(card);
        const QString id = card->objectName();
        for (const QString& step : { QStringLiteral("hidden"), QStringLiteral("shown") }) {
            QVERIFY(walk.tap(id));
            QVERIFY(loaded());
            pageStep(step);
        }
    }

    // "Борлуулсан бүтээгдэхүүн" and "Борлуултын орлого": another day of the strip.
    void reportOfADay()
    {
        auto* strip = hub()->page()->findChild<DatePicker*>();
        QVERIFY(strip && strip->cells().size() > 1);
        QVERIFY(walk.tap(strip->cells().at(1), QStringLiteral("day")));
        QVERIFY(loaded());
        pageStep(QStringLiteral("day"));
    }

    // "Тооллого": a typed quantity's gap, the count saved; ТО-0001 of its
    // history, whose balance was adjusted, and "Шинэ" for another.
    void newCount()
    {
        auto* count = qobject_cast<InventoryWidget*>(hub()->page());
        QVERIFY(QTest::qWaitFor([count] { return count->countField(0) != nullptr; }, 8000));
        for (int line = 0; line < 3; ++line)
            DemoWalk::type(count->countField(line)->editor(), QString::number(line * 4));
        pageStep(QStringLiteral("typed"));
        QVERIFY(walk.tap(QStringLiteral("saveCount")));
        answer(QStringLiteral("saved"));
        const QWidget* under = navigator()->topRoute();
        QVERIFY(walk.tap(QStringLiteral("history")));
        QVERIFY(dialogOpened(under));
        pageStep(QStringLiteral("history"));
        QVERIFY(walk.tap(QStringLiteral("ТО-0001")));
        QVERIFY(QTest::qWaitFor([this] { return navigator()->overlayCount() == 0; }, 8000));
        QVERIFY(!walk.shown(QStringLiteral("saveCount"), 0));
        pageStep(QStringLiteral("adjusted"));
        QVERIFY(walk.tap(QStringLiteral("newCount")));
        QVERIFY(loaded());
        pageStep(QStringLiteral("another"));
    }

    // "Шинэ хорогдол бүртгэх": materials picked, each typed in its unit,
    // the loss saved; the samples still on written off.
    void newLoss()
    {
        QVERIFY(walk.tap(rowTitled(QStringLiteral("Шинэ хорогдол бүртгэх")), QStringLiteral("newLoss")));
        QVERIFY(walk.tap(rowTitled(QStringLiteral("Бүтээгдэхүүн сонгох")), QStringLiteral("pickMaterials")));
        QVERIFY(walk.shown(QStringLiteral("pickerRows")));
        for (int row = 0; row < 2; ++row)
            QVERIFY(walk.tap(walk.shown(QStringLiteral("pickerRows"))->findChildren<QWidget*>(QStringLiteral("selected")).value(row), QStringLiteral("selected")));
        pageStep(QStringLiteral("picker"));
        QVERIFY(walk.tap(QStringLiteral("back")));
        QVERIFY(walk.shown(QStringLiteral("materialRows")));
        const QList<DecimalField*> fields = walk.shown(QStringLiteral("materialRows"))->findChildren<DecimalField*>();
        QCOMPARE(fields.size(), 2);
        DemoWalk::type(fields.at(0)->editor(), QStringLiteral("1.5"));
        DemoWalk::type(fields.at(1)->editor(), QStringLiteral("250"));
        DemoWalk::type(qobject_cast<MyTextField*>(walk.shown(QStringLiteral("note")))->editor(), QStringLiteral("Асгарсан"));
        pageStep(QStringLiteral("new"));
        QVERIFY(walk.tap(QStringLiteral("saveLoss")));
        answer(QStringLiteral("saved"));
        QVERIFY(walk.tap(rowTitled(QStringLiteral("Дээжний хасалт бүртгэх")), QStringLiteral("samples")));
        QVERIFY(walk.tap(walk.shown<NextButton>(), QStringLiteral("takeSamples")));
        answer(QStringLiteral("takeSamples"), QStringLiteral("yes"));
        answer(QStringLiteral("samplesTaken"));
    }

    // A new order filled by the suggestions, a line typed, saved; ЗХ-0002
    // given and ЗХ-0001 received where they are the branch's.
    void newRequestOrder()
    {
        openNewRequestOrder();
        QVERIFY(walk.tap(QStringLiteral("autoQuantity")));
        answer(QStringLiteral("autoQuantity"), QStringLiteral("yes"));
        typeAnew(qobject_cast<MyTextField*>(walk.shown(QStringLiteral("quantity")))->editor(), QStringLiteral("3"));
        pageStep(QStringLiteral("filled"));
        QVERIFY(walk.tap(QStringLiteral("saveOrder")));
        answer(QStringLiteral("saved"));
        if (!givesRequestOrder())
            return;
        QVERIFY(walk.tap(rowTitled(QStringLiteral("ЗХ-0002")), QStringLiteral("ЗХ-0002")));
        QVERIFY(walk.tap(QStringLiteral("giveIcon")));
        answer(QStringLiteral("give"), QStringLiteral("yes"));
        typeAnew(qobject_cast<MyTextField*>(walk.shown(QStringLiteral("giveQuantity")))->editor(), QStringLiteral("4"));
        pageStep(QStringLiteral("givePage"));
        QVERIFY(walk.tap(QStringLiteral("save")));
        answer(QStringLiteral("given"));
        QVERIFY(walk.tap(rowTitled(QStringLiteral("ЗХ-0001")), QStringLiteral("ЗХ-0001")));
        QVERIFY(walk.tap(QStringLiteral("receiveIcon")));
        answer(QStringLiteral("receive"), QStringLiteral("yes"));
        QVERIFY(walk.shown(QStringLiteral("receiveRows")));
        for (QWidget* field : walk.shown(QStringLiteral("receiveRows"))->findChildren<QWidget*>(QStringLiteral("receivedQuantity")))
            typeAnew(qobject_cast<MyTextField*>(field)->editor(), QStringLiteral("6"));
        pageStep(QStringLiteral("receivePage"));
        QVERIFY(walk.tap(QStringLiteral("save")));
        answer(QStringLiteral("received"));
        QVERIFY(walk.shown(QStringLiteral("ordersPage")));
    }

    // "Цаг бүртгэл": today's open shift closed at a typed time, the day's
    // pay worked out, the time balance.
    void closeShift()
    {
        auto* attendance = qobject_cast<AttendanceWidget*>(hub()->page());
        QWidget* open = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            for (const Attendance& shift : attendance->shifts())
                if (!shift.endDate)
                    open = rowTitled(shift.name);
            return open != nullptr;
        }, 8000));
        QVERIFY(walk.tap(open, QStringLiteral("openShift")));
        QVERIFY(QTest::qWaitFor([&] { return !attendance->entry().startMode && attendance->endField()->isVisible(); }, 8000));
        DemoWalk::type(attendance->endField()->field()->editor(), QStringLiteral("2330"));
        pageStep(QStringLiteral("shift"));
        QVERIFY(walk.tap(QStringLiteral("Хадгалах")));
        QVERIFY(QTest::qWaitFor([&] { return attendance->entry().name.isEmpty() && navigator()->overlayCount() == 0; }, 8000));
        QVERIFY(walk.tap(QStringLiteral("Цалин бодох")));
        QVERIFY(QTest::qWaitFor([&] { return navigator()->overlayCount() == 0; }, 8000));
        pageStep(QStringLiteral("closed"));
        openDialog(QStringLiteral("Балансын задаргаа харах").toUpper());
    }

    // "Борлуулалт": the chips, the search, the next page; a sale's
    // e-receipt QR and mail dialogs, and a line returned under the staff PIN.
    void salesNarrowedAndReturned()
    {
        QVERIFY(firstRow(QStringLiteral("sales")));
        for (const QString& chip : { QStringLiteral("chip1"), QStringLiteral("chip5") }) {
            QVERIFY(walk.tap(chip));
            pageStep(chip);
        }
        DemoWalk::type(qobject_cast<MyTextField*>(walk.shown(QStringLiteral("search")))->editor(), QStringLiteral("49230.0"));
        pageStep(QStringLiteral("search"));
        QVERIFY(walk.tap(QStringLiteral("searchClear")));
        QVERIFY(walk.tap(QStringLiteral("nextPage")));
        QVERIFY(loaded());
        pageStep(QStringLiteral("nextPage"));
        QVERIFY(walk.tap(firstRow(QStringLiteral("sales")), QStringLiteral("sale")));
        openDialog(QStringLiteral("ebarimtRow"));
        openDialog(QStringLiteral("sendEbarimt"));
        QVERIFY(walk.tap(QStringLiteral("saleItem")));
        auto* dialog = walk.shown<MemberSaleItemReturnDialog>();
        QVERIFY(dialog);
        DemoWalk::type(dialog->qtyField()->lineEdit(), QStringLiteral("1"));
        DemoWalk::type(dialog->pinField()->lineEdit(), QStringLiteral("12+4"));
        pageStep(QStringLiteral("return"));
        QVERIFY(walk.tap(dialog->findChild<QWidget*>(QStringLiteral("return")), QStringLiteral("return")));
        QVERIFY(QTest::qWaitFor([&] { return navigator()->overlayCount() == 0; }, 8000));
        pageStep(QStringLiteral("returned"));
        back(QStringLiteral("sales"));
    }

    // "VIP захиалга": today's open order, its serving employee, its menu
    // to add lines and "PAY"'s e-receipt choice; the QR button.
    void vipOrder()
    {
        QVERIFY(walk.tap(QStringLiteral("sale-%1").arg(DemoStaffSales::firstNo + 2)));
        openDialog(QStringLiteral("serviceEmployee"));
        QVERIFY(walk.tap(QStringLiteral("addItems")));
        QVERIFY(walk.shown<RestaurantMenuWidget>());
        QVERIFY(loaded());
        pageStep(QStringLiteral("addItems"));
        QVERIFY(walk.tap(QStringLiteral("MyBackButton")));
        QVERIFY(walk.shown(QStringLiteral("pay")));
        openDialog(QStringLiteral("pay"));
        back(QStringLiteral("sales"));
        tableQr();
    }

    // The QR button reads demo/vip-table-qr.png, chosen in the picture
    // picker from its starting folder, and opens V01's menu.
    void tableQr()
    {
        QVERIFY(walk.tap(QStringLiteral("newVipOrder")));
        QVERIFY(walk.shown(QStringLiteral("choose_picture")));
        pageStep(QStringLiteral("qr"));
        QVERIFY(walk.tap(QStringLiteral("choose_picture")));
        auto* picker = walk.shown<ImageFilePicker>();
        QVERIFY(picker);
        const QString picture = DemoFolder::path() + QStringLiteral("/vip-table-qr.png");
        while (!picture.startsWith(picker->folder() + u'/') && picker->folder() != QStringLiteral("/"))
            QVERIFY(tapPickerRow(picker, QStringLiteral("..")));
        const QString rest = picture.mid(picker->folder() == QStringLiteral("/") ? 1 : picker->folder().size() + 1);
        for (const QString& part : rest.split(u'/'))
            QVERIFY(tapPickerRow(picker, part));
        pageStep(QStringLiteral("picture"));
        QVERIFY(walk.tap(picker->findChild<QWidget*>(QStringLiteral("open")), QStringLiteral("open")));
        auto* menu = walk.shown<RestaurantMenuWidget>();
        QVERIFY(menu);
        QVERIFY(QTest::qWaitFor([menu] { return !menu->itemTiles().isEmpty(); }, 8000));
        QCOMPARE(Utils::tableNo, QStringLiteral("V01"));
        pageStep(QStringLiteral("menu"));
        QVERIFY(walk.tap(QStringLiteral("MyBackButton")));
        QVERIFY(QTest::qWaitFor([this] { return navigator()->topRoute()->findChild<CrmWidget*>() != nullptr; }, 8000));
    }

    // A row of the picker scrolled into sight and tapped.
    bool tapPickerRow(ImageFilePicker* picker, const QString& row)
    {
        QWidget* tile = nullptr;
        static_cast<void>(QTest::qWaitFor([&] {
            for (QWidget* shown : picker->findChildren<QWidget*>(row))
                if (shown->isVisible())
                    tile = shown;
            return tile != nullptr;
        }, 8000));
        if (tile)
            picker->findChild<QScrollArea*>(QStringLiteral("files"))->ensureWidgetVisible(tile);
        return walk.tap(tile, row);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(walk.start("manager")); }

    void init() { session.emplace(); }

    void cleanup()
    {
        session.reset();
        Lang::instance().setLanguage(QStringLiteral("mn"));
    }

    void walksEveryPage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        for (const char* language : { "mn", "en" })
            for (const QSize size : { QSize(1280, 800), QSize(800, 600), QSize(600, 800) })
                QTest::addRow("%s %s %dx%d", qPrintable(m_phone), language, size.width(), size.height()) << QString::fromLatin1(language) << size;
    }

    void walksEveryPage()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QElapsedTimer timer;
        timer.start();
        Lang::instance().setLanguage(language);
        startShell(size);
        if (QTest::currentTestFailed())
            return;
        openDrawer();
        walk.step(name(QStringLiteral("drawer")));
        walkEntries(subPages(), true);
        qInfo("walked in %lld ms", timer.elapsed());
        walk.expectNoFaults();
    }

    void walksEverySave()
    {
        QElapsedTimer timer;
        timer.start();
        Lang::instance().setLanguage(QStringLiteral("en"));
        startShell(QSize(1280, 800));
        if (QTest::currentTestFailed())
            return;
        walkEntries(edits(), false);
        qInfo("walked in %lld ms", timer.elapsed());
        walk.expectNoFaults();
    }
};
