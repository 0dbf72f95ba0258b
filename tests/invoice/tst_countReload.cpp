#include "backOffice/decimalField.h"
#include "backOffice/stockFrame.h"
#include "components/refreshFrame.h"
#include "components/toggleSwitch.h"
#include "fakes/screenCheck.h"
#include "invoice/inventoryWidget.h"
#include "invoice/stockFixture.h"
#include "testRegistry.h"

#include <QAccessible>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>

// The counts typed key by key, one a line from the first.
static const QStringList typedCounts { "12", "3.5", "7" };

// The viewport of the pane's list.
static QWidget* countList(InventoryWidget* pane)
{
    return pane->findChild<StockFrame*>()->refreshFrame()->scrollArea()->viewport();
}

// Turns the wheel up over the list's middle a notch at a time; each notch
// goes to what lies over the list then, a question too. The list's rows
// pass the wheel on to it, which a sent event does not do by itself.
static void wheelUpOverCount(const KitWindow& window, InventoryWidget* pane, int notches)
{
    QWidget* list = countList(pane);
    const QPoint at = list->mapTo(window.navigator.get(), list->rect().center());
    for (int notch = 0; notch < notches; ++notch) {
        QWidget* under = window.navigator->childAt(at);
        QWidget* receiver = under && under != list && !list->isAncestorOf(under) ? under : list;
        const QPointF local = receiver->mapFrom(window.navigator.get(), at);
        QWheelEvent wheel(local, receiver->mapToGlobal(local), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
            false);
        QCoreApplication::sendEvent(receiver, &wheel);
        QTest::qWait(40);
    }
    KitWindow::settle();
}

// "wheel": three notches up with the list at its top; "drag": the list
// pulled down past its top by the mouse; "switch": "Хэмжээгээр" tapped.
static void startReload(const KitWindow& window, InventoryWidget* pane, const QString& trigger)
{
    if (trigger == QLatin1String("wheel")) {
        wheelUpOverCount(window, pane, 3);
    } else if (trigger == QLatin1String("drag")) {
        QWidget* list = countList(pane);
        PointerDrag::drag(list, QPoint(list->width() / 2, 40), QPoint(0, 240), PointerDrag::Pointer::mouse);
        KitWindow::settle();
    } else {
        window.tap(pane->findChild<ToggleSwitch*>(QStringLiteral("byPiece")));
    }
}

static bool switchReadsOn(InventoryWidget* pane)
{
    auto* toggle = pane->findChild<ToggleSwitch*>(QStringLiteral("byPiece"));
    return QAccessible::queryAccessibleInterface(toggle)->state().checked;
}

class TestCountReload : public QObject
{
    Q_OBJECT

    static InventoryWidget* showCount(StockFixture& f, QSize size)
    {
        f.window.navigator->resize(size);
        KitWindow::settle();
        auto* pane = f.show(new InventoryWidget);
        if (!QTest::qWaitFor([pane] { return pane->countField(typedCounts.size() - 1) != nullptr; }))
            qFatal("the count did not load");
        return pane;
    }

    // Taps each line's field and types its count a key at a time.
    static void typeCounts(StockFixture& f, InventoryWidget* pane)
    {
        for (int line = 0; line < typedCounts.size(); ++line) {
            f.window.tap(pane->countField(line)->editor());
            KitWindow::typeKeys(typedCounts.at(line));
        }
    }

    // Calls row with each window size and trigger, their row name first.
    static void forSizesAndTriggers(const std::function<void(const QByteArray& name, QSize size, const char* trigger)>& row)
    {
        for (const QSize size : { QSize(800, 600), QSize(1280, 800) })
            for (const char* trigger : { "wheel", "drag", "switch" })
                row(QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height()).arg(QLatin1String(trigger)).toLatin1(), size, trigger);
    }

private Q_SLOTS:
    // Typed counts are dropped only when the question is answered "yes";
    // "no" or a tap beside it keeps them, the switch as it was, and asks
    // the backend for nothing.
    void aReloadAsksBeforeDroppingTypedCounts_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("answer");
        forSizesAndTriggers([](const QByteArray& name, QSize size, const char* trigger) {
            for (const char* answer : { "no", "dismissed", "yes" })
                QTest::addRow("%s %s", name.constData(), answer) << size << QString::fromLatin1(trigger) << QString::fromLatin1(answer);
        });
    }

    void aReloadAsksBeforeDroppingTypedCounts()
    {
        QFETCH(QSize, size);
        QFETCH(QString, trigger);
        QFETCH(QString, answer);
        StockFixture f;
        auto* pane = showCount(f, size);
        typeCounts(f, pane);
        const qsizetype asked = f.api.count(QStringLiteral("invoice/balance"));
        startReload(f.window, pane, trigger);
        QTRY_COMPARE(f.shownMessage(), QStringLiteral("Оруулсан тоонууд устана. Дахин ачаалах уу?"));
        KitWindow::awaitStill(pane);
        const ScreenCheck question(f.window.navigator.get());
        QVERIFY2(question.faults().isEmpty(), qPrintable(question.report()));
        QVERIFY(!switchReadsOn(pane));
        QCOMPARE(f.api.count(QStringLiteral("invoice/balance")), asked);
        QWidget* save = pane->findChild<QWidget*>(QStringLiteral("saveCount"));

        if (answer == QLatin1String("dismissed"))
            f.window.tapAt(QPoint(5, 5));
        else
            f.answer(qPrintable(answer));
        QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        QTest::qWait(200);
        KitWindow::settle();
        QVERIFY(QApplication::focusWidget() != save);
        if (answer != QLatin1String("yes")) {
            // Back where it was: in the last field typed, on the switch tapped,
            // or on the page, as a press on the list takes it from the field.
            const QHash<QString, QWidget*> focused { { QStringLiteral("wheel"), pane->countField(typedCounts.size() - 1)->editor() },
                { QStringLiteral("switch"), pane->findChild<QWidget*>(QStringLiteral("byPiece")) }, { QStringLiteral("drag"), pane } };
            QCOMPARE(QApplication::focusWidget(), focused.value(trigger));
            QCOMPARE(f.api.count(QStringLiteral("invoice/balance")), asked);
            for (int line = 0; line < typedCounts.size(); ++line) {
                QCOMPARE(pane->countField(line)->text(), typedCounts.at(line));
                QCOMPARE(pane->current().items->at(line).qty, typedCounts.at(line).toDouble());
            }
            QVERIFY(!pane->byPiece());
            QVERIFY(!switchReadsOn(pane));
            QCOMPARE(pane->findChild<MyText*>(QStringLiteral("byPieceText"))->text(), QStringLiteral("Хэмжээгээр"));
            return;
        }
        const bool byPiece = trigger == QLatin1String("switch");
        QTRY_COMPARE(f.api.count(QStringLiteral("invoice/balance")), asked + 1);
        QCOMPARE(f.api.requests(QStringLiteral("invoice/balance")).last().query, byPiece ? QStringLiteral("filter=1") : QStringLiteral("filter=0"));
        QTRY_COMPARE(pane->current().items->first().balance, byPiece ? 25.0 : DemoBackOffice::balances(false)[0]["balance"].get<double>());
        for (int line = 0; line < typedCounts.size(); ++line) {
            QCOMPARE(pane->countField(line)->text(), QString());
            QCOMPARE(pane->current().items->at(line).qty, 0.0);
        }
        QCOMPARE(pane->byPiece(), byPiece);
        QCOMPARE(switchReadsOn(pane), byPiece);
        QVERIFY(QApplication::focusWidget() != save);
    }

    // Nothing typed, or every count typed back to what it was loaded with:
    // the reload runs at once.
    void aReloadWithNothingTypedAsksNothing_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<bool>("typedBack");
        forSizesAndTriggers([](const QByteArray& name, QSize size, const char* trigger) {
            for (const bool typedBack : { false, true })
                QTest::addRow("%s %s", name.constData(), typedBack ? "typed back" : "nothing typed") << size << QString::fromLatin1(trigger)
                                                                                                    << typedBack;
        });
    }

    void aReloadWithNothingTypedAsksNothing()
    {
        QFETCH(QSize, size);
        QFETCH(QString, trigger);
        QFETCH(bool, typedBack);
        StockFixture f;
        auto* pane = showCount(f, size);
        if (typedBack) {
            typeCounts(f, pane);
            for (int line = 0; line < typedCounts.size(); ++line) {
                f.window.tap(pane->countField(line)->editor());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
                for (int key = 0; key < typedCounts.at(line).size(); ++key)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            }
            KitWindow::settle();
        }
        const qsizetype asked = f.api.count(QStringLiteral("invoice/balance"));
        startReload(f.window, pane, trigger);
        QTRY_COMPARE(f.api.count(QStringLiteral("invoice/balance")), asked + 1);
        QCOMPARE(f.window.navigator->overlayCount(), 0);
        QCOMPARE(pane->byPiece(), trigger == QLatin1String("switch"));
        QTRY_VERIFY(!pane->findChild<StockFrame*>()->refreshFrame()->isRefreshing());
        KitWindow::settle();
        QVERIFY(QApplication::focusWidget() != pane->findChild<QWidget*>(QStringLiteral("saveCount")));
    }

    // A count opened from the history asks before its corrections go; typed
    // back to its saved quantity, it reloads at once.
    void aSavedCountAsksBeforeDroppingCorrections()
    {
        StockFixture f;
        auto* pane = showCount(f, QSize(800, 600));
        f.window.tap(pane->findChild<QWidget*>(QStringLiteral("history")));
        QTRY_VERIFY(f.window.find<QWidget>(QStringLiteral("ТО-0002")));
        f.tapNamed(QStringLiteral("ТО-0002"));
        QTRY_COMPARE(pane->current().id, QStringLiteral("inv-2"));
        QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        QLineEdit* field = pane->countField(1)->editor();
        const QString saved = field->text();
        QVERIFY(!saved.isEmpty());
        f.window.tap(field);
        QTest::keyClick(field, Qt::Key_End);
        for (int key = 0; key < saved.size(); ++key)
            QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_9);
        KitWindow::settle();
        const qsizetype asked = f.api.count(QStringLiteral("inventory"));

        wheelUpOverCount(f.window, pane, 3);
        QTRY_COMPARE(f.shownMessage(), QStringLiteral("Оруулсан тоонууд устана. Дахин ачаалах уу?"));
        f.answer("no");
        QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        QTest::qWait(200);
        QCOMPARE(f.api.count(QStringLiteral("inventory")), asked);
        QCOMPARE(pane->countField(1)->text(), QStringLiteral("9"));
        QCOMPARE(pane->current().items->at(1).qty, 9.0);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        KitWindow::typeKeys(saved);
        wheelUpOverCount(f.window, pane, 3);
        QTRY_COMPARE(f.api.count(QStringLiteral("inventory")), asked + 1);
        QCOMPARE(f.api.requests(QStringLiteral("inventory")).last().query, QStringLiteral("id=inv-2"));
        QCOMPARE(f.window.navigator->overlayCount(), 0);
        QTRY_VERIFY(!pane->findChild<StockFrame*>()->refreshFrame()->isRefreshing());
        QCOMPARE(pane->countField(1)->text(), saved);
    }
};

KELVARO_TEST(TestCountReload)
#include "tst_countReload.moc"
