/*
 * Shows the branch information page against a fake backend and checks its rows, its hour fields
 * and its switches and voucher flow. InfoFixture answers the first branch load and waits until the
 * card is built with no overlay. Its helpers type into an hour field by its label and collect the
 * JSON bodies of the updates sent. The tests follow what the page sends, what it keeps in
 * Utils::branch and what it shows after a save, a failure or a late reply.
 */
#include "backOffice/durationField.h"
#include "components/accessibleTree.h"
#include "components/myTextField.h"
#include "components/toggleSwitch.h"
#include "crm/branchInfoDurationListTile.h"
#include "crm/branchInfoListTile.h"
#include "crm/branchInfoWidget.h"
#include "fakes/fixedClock.h"
#include "pageFixture.h"
#include "testRegistry.h"

#include <QFloat16>
#include <QTest>

// The branch as the backend sends it; salaryType is left out when none is given.
static Json infoBranch(std::optional<int> salaryType)
{
    Json branch { { "id", "b2" }, { "code", "UB02" }, { "name", "Келваро Зайсан" }, { "openHour", "08:00:00" },
        { "closedHour", "22:00:00" }, { "pickupOpenHour", "09:00:00" }, { "pickupClosedHour", "21:00:00" }, { "visible", true },
        { "isPackageAutoSelected", false }, { "isPickup", true }, { "isDelivery", false }, { "minAmount", 0.0 },
        { "fundPercent", 2.5 }, { "conusStartNo", 1 }, { "conusEndNo", 1200 } };
    if (salaryType)
        branch["salaryType"] = *salaryType;
    return branch;
}

// Reads the card's direct children as "label=value"; a row without a value text, such as an hour
// field or a switch, gives "label=". Empty when there is no card.
static QStringList rowLabels(const BranchInfoWidget* page)
{
    QStringList labels;
    if (!page->card())
        return labels;
    for (const QWidget* row : page->card()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (const MyText* label = row->findChild<MyText*>(QStringLiteral("label")))
            labels << label->text() + u'=' + (row->findChild<MyText*>(QStringLiteral("value")) ? row->findChild<MyText*>(QStringLiteral("value"))->text() : QString());
    return labels;
}

// The branch page shown with its first load answered.
struct InfoFixture : PageFixture
{
    BranchInfoWidget* page = nullptr;

    // Defaults to salary type 0, the row set with pickup rows.
    explicit InfoFixture(std::optional<int> salaryType = 0)
    {
        api.replace("GET", QStringLiteral("member/branch"), FakeResponse::envelope(infoBranch(salaryType)));
        page = show(new BranchInfoWidget);
        QTRY_VERIFY(page->card());
        QTRY_VERIFY(!hasOverlay());
    }

    QLineEdit* hourEditor(const QString& label) const
    {
        // Hour fields are found by their label used as object name.
        return page->findChild<DurationField*>(label)->field()->editor();
    }

    void type(const QString& label, const QString& text) const
    {
        // Does not clear the editor first: each field is shown empty, with the current hour as its
        // placeholder.
        QLineEdit* editor = hourEditor(label);
        editor->setFocus();
        QTest::keyClicks(editor, text);
        KitWindow::settle();
    }

    QList<Json> updates() const
    {
        QList<Json> bodies;
        // A body that is not JSON counts as a null Json, so the list length still matches the
        // request count.
        for (const FakeRequest& request : api.requests(QStringLiteral("branch/update")))
            bodies << request.json().value_or(Json());
        return bodies;
    }
};

class TestBranchInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsFollowTheSalaryType_data()
    {
        QTest::addColumn<int>("salaryType");
        QTest::addColumn<QStringList>("labels");
        const QStringList head { "Салбарын код=UB02", "Нэр=Келваро Зайсан", "Нээх цаг=", "Хаах цаг=" };
        // The end number 1200 is shown with a thousands separator.
        const QStringList pickup { "Авч явна=", "Авч явах нээх=", "Авч явах хаах=", "Таних тэмдэг эхлэх=1", "Таних тэмдэг төгсөх=1,200",
            "Фонтны хувь=2.5" };
        const QString voucher = QStringLiteral("Хямдрал=Хямдралын эрх үүсгэх");
        // Type 1 drops the pickup rows and type 2 keeps them, while both use the same salary-type
        // label; the voucher row is last in all three.
        QTest::newRow("sales") << 0 << head + pickup + QStringList { "Цалингийн төрөл=Борлуулалт", voucher };
        QTest::newRow("production") << 1 << head + QStringList { "Цалингийн төрөл=Бүтээгдэхүүн", voucher };
        QTest::newRow("other") << 2 << head + pickup + QStringList { "Цалингийн төрөл=Бүтээгдэхүүн", voucher };
    }

    void rowsFollowTheSalaryType()
    {
        QFETCH(int, salaryType);
        InfoFixture f(salaryType);
        QTEST(rowLabels(f.page), "labels");
        // The saved hour shows as a placeholder, without seconds, and the text stays empty.
        QCOMPARE(f.hourEditor(QStringLiteral("Нээх цаг"))->placeholderText(), QStringLiteral("08:00"));
        QCOMPARE(f.hourEditor(QStringLiteral("Нээх цаг"))->text(), QString());
    }

    void emptyBranchShowsNoCardAndFailedLoadKeepsIt()
    {
        PageFixture f;
        f.api.replace("GET", QStringLiteral("member/branch"), FakeResponse::failure(QStringLiteral("Салбар олдсонгүй")));
        auto* page = f.show(new BranchInfoWidget);
        // A failed first load shows its message and builds no card.
        QTRY_COMPARE(f.shownNote(), QStringLiteral("Салбар олдсонгүй"));
        QVERIFY(!page->card());
        f.tapNamed(QStringLiteral("close"));
        // An id alone cannot be read as a branch, so this reply gives the unreadable-data note and
        // still no card.
        f.api.replace("GET", QStringLiteral("member/branch"), FakeResponse::envelope(Json { { "id", 5 } }));
        QCoro::Task<void> load = page->_refresh();
        finish(load);
        QTRY_COMPARE(f.shownNote(), QStringLiteral("The reply holds data that cannot be read"));
        QVERIFY(!page->card());
    }

    void partWidths()
    {
        // With a one-letter value the label part gets 360 of 400; with a 200-letter value it gets
        // half, 200.
        QCOMPARE(BranchInfoListTile::partWidth(QStringLiteral("Нэр"), QStringLiteral("А"), 400), 360.0);
        QCOMPARE(BranchInfoListTile::partWidth(QStringLiteral("Нэр"), QString(200, u'Ш'), 400), 200.0);
        // The texts as shown, at 18 points, are too wide together for the card of a 600 px window.
        QCOMPARE(BranchInfoListTile::partWidth(QStringLiteral("Хямдрал"), QStringLiteral("Хямдралын эрх үүсгэх"), 269), 134.5);
    }

    void hourSavesOnlyAValidNewTimeOfDay_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        // Only a valid time different from the current 08:00 goes out, with seconds added.
        QTest::newRow("08:30") << "0830" << "08:30:00";
        QTest::newRow("23:59") << "2359" << "23:59:00";
        QTest::newRow("unchanged") << "0800" << "";
        // 24:00, 99:59 and 12:60 are out of range and three digits are incomplete; none of them is
        // sent.
        QTest::newRow("24:00") << "2400" << "";
        QTest::newRow("99:59") << "9959" << "";
        QTest::newRow("12:60") << "1260" << "";
        QTest::newRow("incomplete") << "083" << "";
    }

    void hourSavesOnlyAValidNewTimeOfDay()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        InfoFixture f;
        // Echoes the sent hour back in an otherwise unchanged branch, as a real save would.
        f.api.replace("POST", QStringLiteral("branch/update"), [](const FakeRequest& r) {
            Json saved = infoBranch(0);
            saved["openHour"] = r.json()->at("openHour");
            return FakeResponse::envelope(saved);
        });
        f.type(QStringLiteral("Нээх цаг"), typed);
        if (sent.isEmpty()) {
            // Proves that no update goes out.
            QTest::qWait(50);
            QCOMPARE(f.api.count(QStringLiteral("branch/update")), 0);
            return;
        }
        QTRY_COMPARE(f.api.count(QStringLiteral("branch/update")), 1);
        const Json body = f.updates().first();
        // The update sends the whole editable branch in this key order, not only the changed hour.
        QCOMPARE(JsonText::toQString(body.dump()),
            QStringLiteral("{\"id\":\"b2\",\"openHour\":\"%1\",\"closedHour\":\"22:00:00\",\"pickupOpenHour\":\"09:00:00\","
                           "\"pickupClosedHour\":\"21:00:00\",\"isPickup\":true,\"visible\":true,\"isPackageAutoSelected\":false,"
                           "\"isDelivery\":false,\"minAmount\":0.0}")
                .arg(sent));
        // After the save, the new hour becomes the placeholder and the typed text is cleared.
        QTRY_COMPARE(f.hourEditor(QStringLiteral("Нээх цаг"))->placeholderText(), sent.left(5));
        QCOMPARE(f.hourEditor(QStringLiteral("Нээх цаг"))->text(), QString());
        // Readers hear the hour now in effect.
        const QAccessibleInterface* node = QAccessible::queryAccessibleInterface(f.hourEditor(QStringLiteral("Нээх цаг")));
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Нээх цаг"));
        QCOMPARE(node->text(QAccessible::Value), sent.left(5));
        QCOMPARE(node->text(QAccessible::Description), sent.left(5));
        QCOMPARE(treeFaults(f.window.navigator.get()), QStringList());
    }

    // A failed save puts the old hour back; a late reply of an earlier save
    // does not overwrite a newer one.
    void failedAndOverlappingSaves()
    {
        InfoFixture f;
        f.api.replace("POST", QStringLiteral("branch/update"), FakeResponse::failure(QStringLiteral("Хадгалж чадсангүй")));
        f.type(QStringLiteral("Нээх цаг"), QStringLiteral("0730"));
        QTRY_COMPARE(f.api.count(QStringLiteral("branch/update")), 1);
        // After the failure the branch still opens at 8:00 and no overlay stays.
        QTRY_COMPARE(*Utils::branch.openHour, std::chrono::microseconds(std::chrono::hours(8)));
        QVERIFY(!f.hasOverlay());

        int calls = 0;
        f.api.replace("POST", QStringLiteral("branch/update"), [&calls](const FakeRequest& r) {
            Json saved = infoBranch(0);
            saved["openHour"] = r.json()->at("openHour");
            saved["closedHour"] = r.json()->at("closedHour");
            FakeResponse reply = FakeResponse::envelope(saved);
            // calls counts only this route's calls, so just the first save here is answered 300 ms
            // late; the later one comes back at once.
            reply.delayMs = ++calls == 1 ? 300 : 0;
            return reply;
        });
        f.type(QStringLiteral("Нээх цаг"), QStringLiteral("0730"));
        QTRY_COMPARE(f.api.count(QStringLiteral("branch/update")), 2);
        // A second save starts while the first reply is still pending.
        f.type(QStringLiteral("Хаах цаг"), QStringLiteral("2100"));
        QTRY_COMPARE(f.api.count(QStringLiteral("branch/update")), 3);
        QTRY_COMPARE(Utils::durationToStringHhmm(Utils::branch.closedHour.value_or(std::chrono::microseconds())), QStringLiteral("21:00"));
        KitWindow::settle();
        // The late reply of the first save does not undo the closing hour, and the opening hour
        // stays 07:30.
        QCOMPARE(Utils::durationToStringHhmm(*Utils::branch.openHour), QStringLiteral("07:30"));
    }

    void failedSwitchSaveTellsAndRestores()
    {
        InfoFixture f;
        f.api.replace("POST", QStringLiteral("branch/update"), FakeResponse::failure(QStringLiteral("Авч явах тохиргоо хадгалагдсангүй")));
        // Tapping the switch sends isPickup false at once.
        f.window.tap(f.page->findChild<ToggleSwitch*>(QStringLiteral("isPickup")));
        QTRY_COMPARE(f.shownNote(), QStringLiteral("Авч явах тохиргоо хадгалагдсангүй"));
        QCOMPARE(f.updates().first().at("isPickup"), Json(false));
        // After the failure both the stored branch and the switch are back on.
        QCOMPARE(Utils::branch.isPickup, std::optional<bool>(true));
        QVERIFY(f.page->findChild<ToggleSwitch*>(QStringLiteral("isPickup"))->value());
    }

    void voucherAsksThenCreates_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("sent");
        // "no" and a tap outside both send nothing; only "yes" creates the voucher.
        QTest::newRow("no") << "no" << 0;
        QTest::newRow("dismissed") << "" << 0;
        QTest::newRow("yes") << "yes" << 1;
    }

    void voucherAsksThenCreates()
    {
        QFETCH(QString, answer);
        QFETCH(int, sent);
        FixedClock clock(QDateTime(QDate(2024, 3, 10), QTime(15, 20)));
        InfoFixture f;
        f.api.replace("POST", QStringLiteral("member/voucher"),
            FakeResponse::envelope(Json { { "code", "KLV" }, { "percent", 23 } }, true, QStringLiteral("Хямдралын эрх үүслээ")));
        QCoro::Task<void> run = f.page->createVoucher();
        KitWindow::settle();
        if (answer.isEmpty())
            f.window.tapAt(QPoint(3, 3));
        else
            f.tapNamed(answer);
        if (sent) {
            // The note shows the reply's data as JSON text.
            QTRY_COMPARE(f.shownNote(), QStringLiteral("{\"code\": \"KLV\", \"percent\": 23}"));
            QCOMPARE(JsonText::toQString(f.api.requests(QStringLiteral("member/voucher")).first().json()->dump()),
                QStringLiteral("{\"date\":\"2024-03-10T10:00:00.000\",\"endDate\":\"2024-03-10T18:00:00.000\",\"percent\":23}"));
            f.tapNamed(QStringLiteral("За"));
        }
        // Finished after every answer, so a declined or dismissed question ends the task too.
        finish(run);
        QCOMPARE(f.api.count(QStringLiteral("member/voucher")), sent);
    }
};

KELVARO_TEST(TestBranchInfo)
#include "tst_branchInfo.moc"
