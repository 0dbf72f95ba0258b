/*
 * Checks that the kit's widgets give screen readers a correct accessibility tree through Qt's
 * QAccessible: names, roles, checked and offscreen states, press and toggle actions, Tab order,
 * and the treeFaults checker itself. The helper tappable builds one kit control per data-row kind,
 * wires its taps to a reporting callback and marks the widget under test with the object name
 * "target". The helper faultyPage builds a page with exactly one fault and returns a closure that
 * mends it. BareButton and its factory give a plain Qt node that the checker is expected to flag.
 * Most slots build a KitWindow, call KitWindow::settle before reading nodes, and end by expecting
 * treeFaults to return an empty list; initTestCase installs the accessibility factories, and
 * cleanup resets the language to "mn" after every test.
 */
#include "backOffice/datePicker.h"
#include "backOffice/durationField.h"
#include "backOffice/fieldRow.h"
#include "components/accessibleControl.h"
#include "components/accessibleTree.h"
#include "components/cupertinoAction.h"
#include "components/dateWidget.h"
#include "components/defaultTile.h"
#include "components/dialogButton.h"
#include "components/dialogs.h"
#include "components/fingerScroll.h"
#include "components/imageActionSheet.h"
#include "components/inkTile.h"
#include "components/languageButton.h"
#include "components/languageListTile.h"
#include "components/logoWithNamed.h"
#include "components/myBackButton.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/myTextField.h"
#include "components/myTextFormField.h"
#include "components/numberKeys.h"
#include "components/passwordField.h"
#include "components/pinCodeFields.h"
#include "components/segmentedSwitch.h"
#include "components/settingsRightSideListTile.h"
#include "components/settingsSideListTile.h"
#include "components/staggeredGridLayout.h"
#include "components/toggleSwitch.h"
#include "kitFixture.h"
#include "kitGallery.h"
#include "testRegistry.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QVBoxLayout>

// Builds one tappable of the kit that reports its taps, named "target".
static QWidget* tappable(const QString& kind, const std::function<void(const QString&)>& report)
{
    // target is the widget whose node is tested; holder is set only when target is a child of a
    // larger widget, and then holder is what the caller places in its layout.
    QWidget* target = nullptr;
    QWidget* holder = nullptr;
    // The tile gets a title key rather than text, so its accessible name comes from the language
    // lookup; pressLikeATap_data expects "Миний захиалгууд" under "mn".
    if (kind == QLatin1String("DefaultTile")) {
        DefaultTileOptions options;
        options.titleKey = QStringLiteral("my_orders");
        options.onTap = [report] { report(QStringLiteral("tile")); };
        target = new DefaultTile(options);
    } else if (kind == QLatin1String("SettingsRightSideListTile")) {
        // These three texts come back, joined with ", ", as the expected name "Гурил, кг, 12.5" in
        // pressLikeATap_data.
        target = new SettingsRightSideListTile(QStringLiteral("Гурил"), QStringLiteral("кг"), QStringLiteral("12.5"),
            [report] { report(QStringLiteral("flour")); }, false, Corners::all(8), false, true);
    } else if (kind == QLatin1String("SettingsSideListTile")) {
        // Only the label "Ажилтан" is expected in the node name; the icon adds nothing to it.
        target = new SettingsSideListTile(Icons::person, QStringLiteral("Ажилтан"), [report] { report(QStringLiteral("staff")); }, false,
            Corners::all(8), false, Styles::accent);
    } else if (kind == QLatin1String("LanguageListTile")) {
        // Both texts are read, giving the expected name "English, Англи".
        target = new LanguageListTile([report] { report(QStringLiteral("en")); }, QStringLiteral("English"), QStringLiteral("Англи"), false);
    } else if (kind == QLatin1String("CupertinoAction")) {
        // The action's label "Зураг авах" is also its expected accessible name.
        target = new CupertinoAction(Icons::camera, [report] { report(QStringLiteral("camera")); }, QStringLiteral("Зураг авах"));
    } else if (kind == QLatin1String("MyIconButton")) {
        // The button is given no name here; pressLikeATap_data expects "Хаах", so the name comes
        // from the close icon and the current language.
        target = new MyIconButton(Icons::close, IconButtonLook {.onTap = [report] { report(QStringLiteral("close")); }});
    } else if (kind.startsWith(QLatin1String("NumberKeys"))) {
        // Digit and decimal keys hand their own label to report, while backspace has its own
        // callback, which reports "⌫".
        holder = new NumberKeys({"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "backspace"}, report,
            [report] { report(QStringLiteral("⌫")); });
        // The key is found by object name from the second word of kind: "NumberKeys 5" yields "5",
        // and "NumberKeys backspace" yields "backspace".
        target = holder->findChild<QWidget*>(kind.section(u' ', 1));
    } else if (kind == QLatin1String("DateWidget")) {
        // The picker starts on 2024-03-02; a tapped cell reports its date as yyyy-MM-dd.
        auto* picker = new DatePicker(QDateTime(QDate(2024, 3, 2), QTime(9, 0)), std::nullopt,
            [report](const QDateTime& date) { report(date.toString(QStringLiteral("yyyy-MM-dd"))); });
        // The picker owns the cells, so the whole picker is what gets laid out.
        holder = picker;
        // Per pressLikeATap_data, this second cell reports "2024-03-01" and reads "MAR 1 FRI" in
        // English; value() yields null when there are too few cells.
        target = picker->cells().value(1);
    }
    // An unknown kind, or a key name that matches no child, leaves target null and stops here.
    Q_ASSERT(target);
    // Callers find the tested widget with findChild("target") whether the holder or the target
    // itself was returned.
    target->setObjectName(QStringLiteral("target"));
    return holder ? holder : target;
}

// A button whose node is Qt's plain one: it says nothing of its state and
// takes a press wherever it lies, as a control outside the kit may.
class BareButton : public QAbstractButton
{
    Q_OBJECT
public:
    using QAbstractButton::QAbstractButton;

protected:
    // QAbstractButton's paintEvent is pure virtual, so this empty override is what lets BareButton
    // be built; it draws nothing.
    void paintEvent(QPaintEvent*) override {}
};

// The node keeps QAccessibleWidget's state(), so a checkable BareButton still does not report
// checkable or checked. The "state" row of treeCheckFindsFaults relies on this.
class BareButtonAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;
    // Press is always offered, whether or not the button is covered or scrolled away, which the
    // "covered" and "scrolled" fault rows rely on.
    QStringList actionNames() const override { return {pressAction()}; }
};

// Answers only for the class name "BareButton". For any other class it returns nullptr, so Qt
// keeps looking and other widgets get their usual nodes.
static QAccessibleInterface* bareFactory(const QString& className, QObject* object)
{
    return className == QLatin1String("BareButton") ? new BareButtonAccessible(static_cast<QWidget*>(object), QAccessible::Button) : nullptr;
}

// One fault of each kind that the tree check finds, on the page it opens
// in window; the second part mends it.
static std::function<void()> faultyPage(const QString& kind, KitWindow& window)
{
    // Each branch puts its widgets in this column on window.base, or opens a route over it, and
    // returns a closure that removes exactly that one fault.
    auto* column = new QVBoxLayout(window.base);
    // The fault is a checkable button whose node never says whether it is on; the mend makes the
    // button not checkable.
    if (kind == QLatin1String("state")) {
        auto* button = new BareButton;
        button->setAccessibleName(QStringLiteral("Авч явах"));
        button->setCheckable(true);
        column->addWidget(button);
        return [button] { button->setCheckable(false); };
    }
    // The fault is a button still offering press while a yes/no dialog covers the page; the mend
    // pops the dialog route.
    if (kind == QLatin1String("covered")) {
        auto* button = new BareButton;
        button->setAccessibleName(QStringLiteral("Төлөх"));
        column->addWidget(button);
        // The answer is never awaited; only the open dialog matters for the check.
        QCoro::Task<Navigator::Result> question = showYesNoDialog(QString(), QStringLiteral("Бэлнээр төлөх үү?"));
        Q_UNUSED(question);
        return [&window] { window.navigator->pop(); };
    }
    // The fault comes from a plain QLabel, which reads its dashes aloud, unlike MyText (see
    // decorativeTextsAreNotRead); the mend empties the text.
    if (kind == QLatin1String("decorative")) {
        auto* tear = new QLabel(QStringLiteral("------"));
        column->addWidget(tear);
        return [tear] { tear->setText(QString()); };
    }
    // The fault is a toggle whose own name differs from the text beside it.
    if (kind == QLatin1String("switch")) {
        auto* label = new MyText(QStringLiteral("Хэмжээгээр"));
        auto* toggle = new ToggleSwitch(QStringLiteral("byPiece"), false, [](bool) {});
        toggle->setAccessibleName(QStringLiteral("Ширхэгээр"));
        column->addWidget(label);
        column->addWidget(toggle);
        // The explicit name must be cleared before labelBy, so the name comes from the label
        // alone.
        return [toggle, label] {
            toggle->setAccessibleName(QString());
            toggle->labelBy(label);
        };
    }
    // The fault is a bottom sheet holding an empty, unnamed widget; the mend names the top route.
    if (kind == QLatin1String("sheet")) {
        QCoro::Task<Navigator::Result> sheet = window.navigator->showBottomSheet(new QWidget, {});
        Q_UNUSED(sheet);
        return [&window] { window.navigator->topRoute()->setAccessibleName(QStringLiteral("Зураг")); };
    }
    // The fault is a button at y 1900 inside 2000 pixels of content. It lies far below the scroll
    // area's view, yet its bare node never reports offscreen.
    if (kind == QLatin1String("scrolled")) {
        auto* rows = new QWidget;
        rows->setFixedSize(300, 2000);
        auto* button = new BareButton(rows);
        button->setAccessibleName(QStringLiteral("Төлөх"));
        button->setGeometry(0, 1900, 200, 40);
        auto* area = new QScrollArea;
        area->setWidget(rows);
        column->addWidget(area);
        // Scrolling the button into view removes the fault rather than changing the node.
        return [area, button] { area->ensureWidgetVisible(button); };
    }
    // The page name "Нэвтрэх" disagrees with the shown title "БҮРТГҮҮЛЭХ". The test expects the
    // mended name "Бүртгүүлэх" to pass although its case differs from the title. This row alone
    // runs on the dark ground.
    if (kind == QLatin1String("title")) {
        window.base->setAccessibleName(QStringLiteral("Нэвтрэх"));
        column->addWidget(new LogoWithNamed(QMargins(), QStringLiteral("БҮРТГҮҮЛЭХ")));
        return [&window] { window.base->setAccessibleName(QStringLiteral("Бүртгүүлэх")); };
    }
    // Any other kind, "icon" in the data, lands here. The fault is an icon named "Идэвхгүй" inside
    // a tile whose read name leaves it out. The mend puts that text in the tile's description.
    auto* tile = new InkTile;
    tile->setOnTap([] {});
    auto* row = new QVBoxLayout(tile);
    row->addWidget(new MyText(QStringLiteral("Бургер")));
    auto* hidden = new IconView(Icons::visibilityOff, 24, Styles::dark);
    hidden->setAccessibleName(QStringLiteral("Идэвхгүй"));
    row->addWidget(hidden);
    column->addWidget(tile);
    return [tile] { tile->setAccessibleDescription(QStringLiteral("Идэвхгүй")); };
}

// Each slot checks one accessibility rule; the data slots feed rows to the slot of the same name
// without the _data suffix.
class TestAccessibility : public QObject
{
    Q_OBJECT

    static QAccessibleInterface* nodeOf(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

    // Searches the subtree in depth-first pre-order: a child is compared before its own children.
    // It returns the first node whose Name matches, or nullptr when none does.
    static QAccessibleInterface* namedNode(const QString& name, QAccessibleInterface* from)
    {
        for (int i = 0; i < from->childCount(); ++i) {
            QAccessibleInterface* child = from->child(i);
            if (child->text(QAccessible::Name) == name)
                return child;
            if (QAccessibleInterface* found = namedNode(name, child))
                return found;
        }
        return nullptr;
    }

    // The checked state of each segment's node.
    static QList<bool> chosen(const QList<QWidget*>& segments)
    {
        // One entry per segment, in the order given.
        QList<bool> states;
        for (QWidget* segment : segments) {
            const QAccessible::State state = nodeOf(segment)->state();
            // On the first segment that is not checkable, an empty list is returned, so every
            // later comparison fails; value(0) on that list gives false.
            if (!state.checkable)
                return {};
            states << bool(state.checked);
        }
        return states;
    }

private Q_SLOTS:
    // Runs once before every other slot, so every node built afterwards comes from these
    // factories.
    void initTestCase()
    {
        // After the kit's, so that it is asked first.
        KitAccessibility::install();
        // Qt asks the most recently installed factory first, so BareButton gets
        // BareButtonAccessible rather than a kit node.
        QAccessible::installFactory(&bareFactory);
    }
    // Removes only the test's factory; the kit's stays installed.
    void cleanupTestCase() { QAccessible::removeFactory(&bareFactory); }
    // Several tests switch to "en"; resetting after each one keeps the expected Mongolian names
    // right for the next test.
    void cleanup() { Lang::instance().setLanguage(QStringLiteral("mn")); }

    // addGalleryLanguages supplies the "language" column that galleryTrees fetches.
    void galleryTrees_data() { addGalleryLanguages(); }

    // Every page of the gallery is checked in every language, and each fault is reported as "page:
    // fault".
    void galleryTrees()
    {
        QFETCH(QString, language);
        QStringList faults;
        int pages = 0;
        showKitGallery(language, [&](const QString& name, QWidget* page) {
            ++pages;
            for (const QString& fault : treeFaults(page))
                faults << name + QStringLiteral(": ") + fault;
        });
        // The fixed count of 17 makes a gallery that shows fewer pages fail here, instead of
        // passing with nothing checked.
        QCOMPARE(pages, 17);
        // All faults are printed one per line, so a single run shows every broken page.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The tree check itself finds what a painted widget leaves out.
    void treeCheckFindsBlindWidgets()
    {
        // The unnamed QLineEdit is the only fault on this page; the MyText "Үнэ" beside it adds
        // none.
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* unnamed = new QLineEdit;
        column->addWidget(unnamed);
        column->addWidget(new MyText(QStringLiteral("Үнэ")));
        page.show();
        const ShownScreens::Guard checked(&page);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&page, Qt::white);
        KitWindow::settle();
        // Exactly one fault is expected: the unnamed field.
        QCOMPARE(treeFaults(&page).size(), 1);
        unnamed->setAccessibleName(QStringLiteral("Нэр"));
        // Naming the field clears that fault without any further settle.
        QCOMPARE(treeFaults(&page), QStringList());
    }

    // Each row names a faultyPage kind, a fragment that the single fault message must contain, and
    // the ground colour.
    void treeCheckFindsFaults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fault");
        // The ground the app shows the piece on.
        QTest::addColumn<QColor>("ground");
        QTest::newRow("checkable without its state") << "state" << "does not say whether it is on" << QColor(Qt::white);
        QTest::newRow("press under a question") << "covered" << "under a covering route" << QColor(Qt::white);
        QTest::newRow("decorative text read") << "decorative" << "is decorative, yet read" << QColor(Qt::white);
        QTest::newRow("switch named otherwise") << "switch" << "not by the text beside it" << QColor(Qt::white);
        QTest::newRow("sheet with no name") << "sheet" << "dialog or sheet with no name" << QColor(Qt::white);
        QTest::newRow("scrolled out, yet shown") << "scrolled" << "though its list has scrolled it out of view" << QColor(Qt::white);
        // Only the title row sits on the dark ground.
        QTest::newRow("page announced by another title") << "title" << "not by its title" << QColor(Styles::dark);
        QTest::newRow("named icon unread") << "icon" << "shows \"Идэвхгүй\"" << QColor(Qt::white);
    }

    // Each rule of the tree check fails on a page that breaks it, and holds
    // once the page is mended.
    void treeCheckFindsFaults()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fault);
        QFETCH(QColor, ground);
        KitWindow window;
        // The ground must be set before faultyPage builds the page on window.base.
        Styles::setGround(window.base, ground);
        const std::function<void()> mend = faultyPage(kind, window);
        KitWindow::settle();
        // Faults are gathered from the navigator, so routes pushed or shown over the base page are
        // checked as well.
        const QStringList faults = treeFaults(window.navigator.get());
        // Exactly one fault, and the expected one; on failure every fault found is printed.
        QVERIFY2(faults.size() == 1 && faults.first().contains(fault), qPrintable(faults.join(u'\n')));
        // Mending may change layout or close routes, so the tree is settled again before the
        // second check.
        mend();
        KitWindow::settle();
        QCOMPARE(treeFaults(window.navigator.get()), QStringList());
    }

    // Each row picks a kind of choice control and the ground it is shown on.
    void choicesSayWhichIsOn_data()
    {
        QTest::addColumn<QString>("kind");
        // The ground the app shows the choices on.
        QTest::addColumn<QColor>("ground");
        QTest::newRow("segments") << "segments" << QColor(Styles::dark);
        QTest::newRow("two-way switch") << "switch" << QColor(Styles::dark);
        QTest::newRow("date strip") << "dates" << QColor(Qt::white);
    }

    // The chosen segment or cell is the checked node, after a tap and after
    // an accessible press alike; the others are checkable and not checked.
    void choicesSayWhichIsOn()
    {
        QFETCH(QString, kind);
        QFETCH(QColor, ground);
        KitWindow window;
        Styles::setGround(window.base, ground);
        // The choices are laid out on the base page inside the window.
        auto* column = new QVBoxLayout(window.base);
        QList<QWidget*> choices;
        if (kind == QLatin1String("dates")) {
            const QDateTime today(QDate(2024, 3, 5), QTime(9, 0));
            // The selection handler must reach the picker it is passed to, which does not exist
            // yet, so both share a slot that is filled right after.
            auto strip = std::make_shared<DatePicker*>();
            *strip = new DatePicker(today, today, [strip](const QDateTime& date) { (*strip)->setSelectedDate(date); });
            column->addWidget(*strip);
            const QList<DateWidget*> cells = (*strip)->cells();
            // Only the first three cells are compared.
            choices = {cells[0], cells[1], cells[2]};
        } else {
            // SegmentedSwitch is used through the SegmentedControl pointer, so both kinds share
            // the segment(i) loop below.
            SegmentedControl* segments = kind == QLatin1String("switch")
                ? new SegmentedSwitch(QStringLiteral("Бүтэн төлөх"), QStringLiteral("Хувааж төлөх"), 0, [](int) {})
                : new SegmentedControl({QStringLiteral("Хувь хүн"), QStringLiteral("Байгууллага"), QStringLiteral("Foreign")}, 14, [](int) {});
            column->addWidget(segments);
            // Segments are collected until segment(i) returns null.
            for (int i = 0; segments->segment(i); ++i)
                choices << segments->segment(i);
        }
        KitWindow::settle();
        // The first choice starts checked.
        QCOMPARE(chosen(choices).value(0), true);
        // Moves the selection to the second choice by a tap.
        window.tap(choices[1]);
        // Only the first two states are compared: for a tap on index 1 the result must be {false,
        // true}.
        QCOMPARE(chosen(choices).mid(0, 2), (QList<bool> {false, true}));
        // accessibleAction reports whether the node took the press; the test expects it to be
        // taken.
        QVERIFY(accessibleAction(choices[0], QAccessibleActionInterface::pressAction()));
        KitWindow::settle();
        // The accessible press moves the selection back, giving {true, false}, the same rule as
        // for a tap.
        QCOMPARE(chosen(choices).mid(0, 2), (QList<bool> {true, false}));
        QCOMPARE(treeFaults(window.navigator.get()), QStringList());
    }

    // A switch labelled by the text beside it is named as that text reads
    // now; its toggle runs the page's handler.
    void switchIsNamedByItsLabel()
    {
        // The switch's name is expected to track the text beside it.
        KitWindow window;
        auto* column = new QVBoxLayout(window.base);
        auto* label = new MyText(QStringLiteral("Хэмжээгээр"));
        // The handler needs the toggle it belongs to, so the pointer is declared first and
        // captured by reference.
        ToggleSwitch* toggle = nullptr;
        toggle = new ToggleSwitch(QStringLiteral("byPiece"), false, [&toggle, label](bool on) {
            // The toggle's value changes only here, in the page's handler.
            toggle->setValue(on);
            label->setText(on ? QStringLiteral("Ширхэгээр") : QStringLiteral("Хэмжээгээр"));
        });
        // labelBy is what makes the label's current text the toggle's name.
        toggle->labelBy(label);
        column->addWidget(label);
        column->addWidget(toggle);
        KitWindow::settle();
        QAccessibleInterface* node = nodeOf(toggle);
        // The name matches the label's text at the time of reading.
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Хэмжээгээр"));
        QVERIFY(node->state().checkable && !node->state().checked);
        // Toggling through the node runs the handler above, which flips the value and rewrites the
        // label.
        QVERIFY(accessibleAction(toggle, QAccessibleActionInterface::toggleAction()));
        // The node is read only once the window has come to rest after the toggle.
        KitWindow::awaitStill(window.base);
        // The same node now reads the label's new text, with no relabelling.
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Ширхэгээр"));
        QVERIFY(node->state().checked);
        QCOMPARE(treeFaults(window.navigator.get()), QStringList());
    }

    // Under a question, and under a page pushed over it, a page leaves the
    // tree and none of its controls takes an accessible action; once the
    // covering route closes they take it again.
    void coveredRoutesTakeNoAction()
    {
        // Both controls record each run of their handler in taps, so refused actions can be told
        // from taken ones.
        KitWindow window;
        auto* column = new QVBoxLayout(window.base);
        QStringList taps;
        auto* pay = new Button([&taps] { taps << QStringLiteral("pay"); }, ButtonOptions {.title = QStringLiteral("Төлөх")});
        auto* split = new ToggleSwitch(QStringLiteral("split"), false, [&taps](bool) { taps << QStringLiteral("split"); });
        split->setAccessibleName(QStringLiteral("Хувааж төлөх"));
        column->addWidget(pay);
        column->addWidget(split);
        // The question stays open until its "no" button is tapped below.
        QCoro::Task<Navigator::Result> question = showYesNoDialog(QString(), QStringLiteral("Бэлнээр төлөх үү?"));
        KitWindow::settle();
        QAccessibleInterface* navigator = nodeOf(window.navigator.get());
        // The only child of the navigator's node is the dialog; the covered page has left the
        // tree.
        QCOMPARE(navigator->childCount(), 1);
        QCOMPARE(navigator->child(0)->role(), QAccessible::Dialog);
        // Both the press and the toggle are refused while the page is covered.
        QVERIFY(!accessibleAction(pay, QAccessibleActionInterface::pressAction()));
        QVERIFY(!accessibleAction(split, QAccessibleActionInterface::toggleAction()));
        // Even a press sent straight to the node's action interface, without going through
        // accessibleAction, must run no handler.
        nodeOf(pay)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(taps, QStringList());
        QCOMPARE(treeFaults(window.navigator.get()), QStringList());
        // The dialog's "no" button is found on the top route and tapped like a user would.
        window.tap(window.navigator->topRoute()->findChild<Button*>(QStringLiteral("no")));
        // The answer is "no".
        QCOMPARE(finish(question), std::optional<QString>(QStringLiteral("no")));

        // Second case: a plain page pushed over the base page must cover it just as the question
        // did.
        auto* over = new QWidget;
        QCoro::Task<Navigator::Result> pushed = window.navigator->push(over);
        KitWindow::settle();
        QVERIFY(!accessibleAction(pay, QAccessibleActionInterface::pressAction()));
        QCOMPARE(taps, QStringList());
        // Once the covering page is popped, the base page is back in the tree.
        window.navigator->pop();
        finish(pushed);
        // Now both actions are taken and run their handlers in order, giving {"pay", "split"}.
        QVERIFY(accessibleAction(pay, QAccessibleActionInterface::pressAction()));
        QVERIFY(accessibleAction(split, QAccessibleActionInterface::toggleAction()));
        QCOMPARE(taps, (QStringList {QStringLiteral("pay"), QStringLiteral("split")}));
    }

    // A loading dialog hidden under a page pushed over it is out of the tree
    // and its close button takes no press.
    void hiddenLoadingDialogIsNotThere()
    {
        // The page under test is an error loading dialog that has a close button.
        KitWindow window;
        QCoro::Task<void> shown = showLoadingDialog(QStringLiteral("Алдаа гарлаа"), LoadingType::error, true);
        KitWindow::settle();
        // QPointer turns null if the dialog is deleted, which the check at the end allows.
        const QPointer<LoadingDialog> dialog = window.navigator->findChild<LoadingDialog*>();
        QVERIFY(dialog);
        auto* close = dialog->findChild<DialogButton*>();
        QVERIFY(close && close->isVisible());
        auto* over = new QWidget;
        QCoro::Task<Navigator::Result> pushed = window.navigator->push(over);
        KitWindow::settle();
        // The navigator exposes only the page pushed on top of the dialog.
        QAccessibleInterface* navigator = nodeOf(window.navigator.get());
        QCOMPARE(navigator->childCount(), 1);
        QCOMPARE(navigator->child(0)->object(), over);
        // The dialog's close button refuses the press while covered.
        QVERIFY(!accessibleAction(close, QAccessibleActionInterface::pressAction()));
        // The dialog stays open; it is only out of the tree.
        QVERIFY(window.navigator->isOpen(dialog));
        QCOMPARE(treeFaults(window.navigator.get()), QStringList());
        window.navigator->pop();
        finish(pushed);
        // Uncovered, the close button takes the press, and the dialog closes.
        QVERIFY(accessibleAction(close, QAccessibleActionInterface::pressAction()));
        KitWindow::settle();
        // Closed means either deleted or no longer open on the navigator.
        QVERIFY(!dialog || !window.navigator->isOpen(dialog));
        finish(shown);
    }

    // Runs of dashes, asterisks or middle dots are not read. A single dash and an amount with a
    // minus sign are read, so the rule is not just "contains a dash".
    void decorativeTextsAreNotRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::newRow("tear line") << "------" << false;
        QTest::newRow("number mask") << "*******" << false;
        QTest::newRow("cone mask") << "··" << false;
        QTest::newRow("typed number") << "12" << true;
        QTest::newRow("minus amount") << "-500₮" << true;
        QTest::newRow("one dash") << "-" << true;
    }

    void decorativeTextsAreNotRead()
    {
        QFETCH(QString, text);
        QFETCH(bool, read);
        KitWindow window;
        auto* column = new QVBoxLayout(window.base);
        // The text is shown twice: on its own and inside a tappable tile.
        auto* shown = new MyText(text);
        column->addWidget(shown);
        auto* tile = new InkTile;
        tile->setOnTap([] {});
        auto* row = new QVBoxLayout(tile);
        row->addWidget(new MyText(QStringLiteral("Бэлэг")));
        row->addWidget(new MyText(text));
        column->addWidget(tile);
        KitWindow::settle();
        // A decorative text's node has an empty Name.
        QCOMPARE(nodeOf(shown)->text(QAccessible::Name), read ? text : QString());
        // The tile's name joins its children's texts with ", " and skips decorative ones: "Бэлэг,
        // 12" for "12", but just "Бэлэг" for "------".
        QCOMPARE(nodeOf(tile)->text(QAccessible::Name), read ? QStringLiteral("Бэлэг, ") + text : QStringLiteral("Бэлэг"));
        QCOMPARE(treeFaults(window.navigator.get()), QStringList());
    }

    // A sheet that shows no title is named by its choices.
    void pictureSheetHasAName()
    {
        KitWindow window;
        // The sheet offers picture sources and resolves to the chosen one.
        QCoro::Task<std::optional<QString>> source = ImageActionSheet::open();
        KitWindow::settle();
        // The sheet is the navigator's first and only child node.
        QAccessibleInterface* sheet = nodeOf(window.navigator.get())->child(0);
        QCOMPARE(sheet->role(), QAccessible::Dialog);
        // With no title shown, the name joins the sheet's two choices with ", ".
        QCOMPARE(sheet->text(QAccessible::Name), QStringLiteral("Зураг авах, Зураг сонгох"));
        QCOMPARE(treeFaults(window.navigator.get()), QStringList());
        // Pressing the choice with object name "choose_picture" resolves the sheet to "gallery".
        QVERIFY(accessibleAction(window.find<QWidget>(QStringLiteral("choose_picture")), QAccessibleActionInterface::pressAction()));
        QCOMPARE(finish(source), std::optional<QString>(QStringLiteral("gallery")));
    }

    // A clock inside a tile is its description: the name stays as it was.
    void tileNameStaysStill()
    {
        // A tile's name should stay fixed while a clock inside it changes.
        KitWindow window;
        auto* column = new QVBoxLayout(window.base);
        auto* tile = new InkTile;
        tile->setOnTap([] {});
        auto* row = new QVBoxLayout(tile);
        row->addWidget(new MyText(QStringLiteral("#12")));
        auto* clock = new MyText(QStringLiteral("00:00:05"));
        row->addWidget(clock);
        // setLiveText moves the clock from the tile's name into its description.
        tile->setLiveText(clock);
        column->addWidget(tile);
        KitWindow::settle();
        QAccessibleInterface* node = nodeOf(tile);
        // The name is built from "#12" alone.
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("#12"));
        QCOMPARE(node->text(QAccessible::Description), QStringLiteral("00:00:05"));
        // Changing the clock's text updates the description and leaves the name untouched.
        clock->setText(QStringLiteral("00:00:06"));
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("#12"));
        QCOMPARE(node->text(QAccessible::Description), QStringLiteral("00:00:06"));
        QCOMPARE(treeFaults(window.navigator.get()), QStringList());
    }

    // Readers go through a grid's items in the grid's order, also after the
    // items move and a new one is put first.
    void gridKeepsReadingOrder()
    {
        // The grid is checked standalone, outside any KitWindow.
        QWidget grid;
        auto* layout = new StaggeredGridLayout(&grid);
        layout->setColumnCount(2);
        QList<QWidget*> items;
        for (const QString& name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
            auto* item = new MyText(name);
            layout->addWidget(item);
            items << item;
        }
        grid.resize(400, 300);
        grid.show();
        const ShownScreens::Guard checked(&grid);
        Styles::setGround(&grid, Qt::white);
        KitWindow::settle();
        // Collects only the MyText children of the grid's node, in the order readers meet them.
        const auto readingOrder = [&grid] {
            QStringList names;
            QAccessibleInterface* node = nodeOf(&grid);
            for (int i = 0; i < node->childCount(); ++i) {
                if (qobject_cast<MyText*>(node->child(i)->object()))
                    names << node->child(i)->text(QAccessible::Name);
            }
            return names;
        };
        // With the items as added, the order is a, b, c.
        QCOMPARE(readingOrder(), (QStringList {"a", "b", "c"}));
        // After reorder, readers follow the new order: c, a, b.
        layout->reorder({items[2], items[0], items[1]});
        QCOMPARE(readingOrder(), (QStringList {"c", "a", "b"}));
        auto* first = new MyText(QStringLiteral("d"));
        // The new item is added, made visible, and then placed first by reorder, giving d, c, a,
        // b.
        layout->addItemWidget(first);
        layout->setItemVisible(first, true);
        layout->reorder({first, items[2], items[0], items[1]});
        QCOMPARE(readingOrder(), (QStringList {"d", "c", "a", "b"}));
    }

    // Each row pairs a language and a control kind with the name expected in that language; the
    // language button has an "en" row only.
    void namesFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        const QList<std::tuple<QString, QString, QString>> rows {
            {"mn", "close", "Хаах"}, {"en", "close", "Close"}, {"mn", "back", "Буцах"}, {"en", "back", "Back"},
            {"mn", "menu", "Цэс"}, {"en", "menu", "Menu"}, {"mn", "backspace", "Арилгах"}, {"en", "backspace", "Backspace"},
            {"mn", "eye", "Нууц үг харуулах"}, {"en", "eye", "Show password"}, {"en", "language", "Language"},
            {"mn", "pin", "ПИН код"}, {"en", "pin", "PIN code"}};
        // Rows are titled kind first, for example "close mn".
        for (const auto& [language, kind, name] : rows)
            QTest::addRow("%s %s", qPrintable(kind), qPrintable(language)) << language << kind << name;
    }

    void namesFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, kind);
        QFETCH(QString, name);
        KitWindow window;
        // The language is set before the widget is built.
        Lang::instance().setLanguage(language);
        // The unique_ptr owns the built widget; named is set when the checked node belongs to a
        // widget inside it.
        std::unique_ptr<QWidget> widget;
        QWidget* named = nullptr;
        if (kind == QLatin1String("close") || kind == QLatin1String("menu")) {
            widget = std::make_unique<MyIconButton>(kind == QLatin1String("close") ? Icons::close : Icons::menu);
        } else if (kind == QLatin1String("back")) {
            widget = std::make_unique<MyBackButton>();
        } else if (kind == QLatin1String("backspace")) {
            widget = std::make_unique<NumberKeys>(QStringList {"1", "backspace"}, [](const QString&) {}, [] {});
            named = widget->findChild<QWidget*>(QStringLiteral("backspace"));
        } else if (kind == QLatin1String("eye")) {
            auto* field = new PasswordField(QStringLiteral("Нууц үг"), true, nullptr, 8, 8);
            widget.reset(field);
            named = field->eye();
        } else if (kind == QLatin1String("language")) {
            widget = std::make_unique<LanguageButton>([] {}, QStringLiteral("EN"));
        } else {
            auto* pin = new PinCodeFields(PinCodeOptions {}, nullptr);
            widget.reset(pin);
            named = pin->editor();
        }
        // The inner widget's node is used when there is one, else the widget's own.
        QAccessibleInterface* node = nodeOf(named ? named : widget.get());
        QCOMPARE(node->text(QAccessible::Name), name);
        // The control is either a button or an editable text.
        QVERIFY(node->role() == QAccessible::Button || node->role() == QAccessible::EditableText);
    }

    void pinFieldHidesItsDigits()
    {
        KitWindow window;
        Lang::instance().setLanguage(QStringLiteral("en"));
        // A six-box PIN field, checked in English.
        PinCodeFields pin(PinCodeOptions {.length = 6}, nullptr);
        pin.resize(pin.sizeHint());
        pin.show();
        const ShownScreens::Guard checked(&pin);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&pin, Qt::white);
        KitWindow::settle();
        // Three digits are typed into the field.
        pin.setText(QStringLiteral("123"));
        QAccessibleInterface* node = nodeOf(pin.editor());
        QCOMPARE(node->role(), QAccessible::EditableText);
        // The editor reports itself as a password edit.
        QVERIFY(node->state().passwordEdit);
        // The value never shows the typed digits; checking for '1' is enough, since "123" was
        // typed.
        QVERIFY(!node->text(QAccessible::Value).contains(u'1'));
        // The description states the code's length, 6 here.
        QCOMPARE(node->text(QAccessible::Description), QStringLiteral("6-digit code"));
        // The editor spans box 0 through box 5, so a reader's focus outline covers all six boxes.
        QCOMPARE(pin.editor()->geometry(), pin.boxRect(0).united(pin.boxRect(5)));
    }

    // An hour field is read with the hour it shows: the hint while empty,
    // else the typed text. A reader's edits go in as typed keys do, so the
    // field masks and reports them; a plain field keeps Qt's node.
    void hourFieldReadsTheHourItShows()
    {
        // Each duration the field reports is appended to reported; the final check lists them in
        // order.
        KitWindow window;
        QList<DurationField::Duration> reported;
        QWidget host;
        Styles::setGround(&host, Qt::white);
        auto* column = new QVBoxLayout(&host);
        // "10:00" is the hint the field reads as its value while empty.
        auto* hour = new DurationField(QStringLiteral("Нээх цаг"), QStringLiteral("10:00"),
            [&reported](DurationField::Duration time) { reported << time; });
        auto* plain = new MyTextField(MyTextFieldOptions {.hintText = QStringLiteral("Нэр")});
        column->addWidget(hour);
        column->addWidget(plain);
        host.show();
        const ShownScreens::Guard checked(&host);
        KitWindow::settle();
        QLineEdit* editor = hour->field()->editor();
        QAccessibleInterface* node = nodeOf(editor);
        QCOMPARE(node->role(), QAccessible::EditableText);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Нээх цаг"));
        // With nothing typed, the value is the hint.
        QCOMPARE(node->text(QAccessible::Value), QStringLiteral("10:00"));
        QVERIFY(node->state().editable && node->state().selectableText);
        // The plain field shows a hint too, but it keeps Qt's node, so its value stays empty.
        QCOMPARE(nodeOf(plain->editor())->text(QAccessible::Value), QString());

        editor->setFocus();
        // Typing "0830" yields "08:30"; the field puts in the colon itself.
        QTest::keyClicks(editor, QStringLiteral("0830"));
        QCOMPARE(node->text(QAccessible::Value), QStringLiteral("08:30"));
        QAccessibleTextInterface* text = node->textInterface();
        QAccessibleEditableTextInterface* editing = node->editableTextInterface();
        QVERIFY(text && editing);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("08:30"));
        // The cursor is at 5, just after the five characters of "08:30".
        QCOMPARE(text->cursorPosition(), 5);
        // Selecting characters 0 to 2 through the node selects "08" in the line edit.
        text->setSelection(0, 0, 2);
        QCOMPARE(editor->selectedText(), QStringLiteral("08"));
        // Once painted, the line edit has placed its text.
        KitWindow::settle();
        // Character 2 is the colon; its rectangle must lie inside the editor on screen.
        const QRect colon = text->characterRect(2);
        QVERIFY(QRect(editor->mapToGlobal(QPoint(0, 0)), editor->size()).contains(colon));
        // A point one pixel inside the colon's rectangle maps back to offset 2.
        QCOMPARE(text->offsetAtPoint(colon.topLeft() + QPoint(1, 1)), 2);

        // Replacing the whole text with "0945" goes in as typing would and yields "09:45".
        editing->replaceText(0, text->characterCount(), QStringLiteral("0945"));
        QCOMPARE(editor->text(), QStringLiteral("09:45"));
        QCOMPARE(node->text(QAccessible::Value), QStringLiteral("09:45"));
        // Deleting everything makes the value fall back to the hint "10:00".
        editing->deleteText(0, text->characterCount());
        QCOMPARE(node->text(QAccessible::Value), QStringLiteral("10:00"));
        // In "07a15" the letter is dropped and the colon added, giving "07:15".
        editing->insertText(0, QStringLiteral("07a15"));
        QCOMPARE(editor->text(), QStringLiteral("07:15"));
        using std::chrono::hours, std::chrono::minutes;
        // Three reports: 8:30, 9:45 and 7:15. Deleting the text reported nothing.
        QCOMPARE(reported, (QList<DurationField::Duration> {hours(8) + minutes(30), hours(9) + minutes(45), hours(7) + minutes(15)}));
    }

    void textNameFollowsTheText()
    {
        // Built without a window or a settle step.
        MyText text(QStringLiteral("Захиалга"));
        QAccessibleInterface* node = nodeOf(&text);
        QCOMPARE(node->role(), QAccessible::StaticText);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Захиалга"));
        text.setText(QStringLiteral("Төлбөр"));
        // The node's name follows setText at once.
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Төлбөр"));
    }

    // Each row gives a tappable kind, the value its tap reports, its expected name, and the ground
    // colour.
    void pressLikeATap_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<QString>("name");
        // The ground the app shows it on.
        QTest::addColumn<QColor>("ground");
        QTest::newRow("DefaultTile") << "DefaultTile" << "tile" << "Миний захиалгууд" << QColor(Qt::white);
        QTest::newRow("SettingsRightSideListTile") << "SettingsRightSideListTile" << "flour" << "Гурил, кг, 12.5" << QColor(Qt::white);
        QTest::newRow("SettingsSideListTile") << "SettingsSideListTile" << "staff" << "Ажилтан" << QColor(Qt::white);
        QTest::newRow("LanguageListTile") << "LanguageListTile" << "en" << "English, Англи" << QColor(Styles::dark);
        QTest::newRow("CupertinoAction") << "CupertinoAction" << "camera" << "Зураг авах" << QColor(Qt::white);
        QTest::newRow("MyIconButton") << "MyIconButton" << "close" << "Хаах" << QColor(Qt::white);
        QTest::newRow("number key") << "NumberKeys 5" << "5" << "5" << QColor(Styles::dark);
        QTest::newRow("decimal key") << "NumberKeys ." << "." << "." << QColor(Styles::dark);
        QTest::newRow("backspace key") << "NumberKeys backspace" << "⌫" << "Арилгах" << QColor(Styles::dark);
        // The date row is checked in English, hence "MAR 1 FRI".
        QTest::newRow("DateWidget") << "DateWidget" << "2024-03-01" << "MAR 1 FRI" << QColor(Qt::white);
    }

    // A click, the accessible press action, Space and Enter each run the
    // tap's handler once.
    void pressLikeATap()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reported);
        QFETCH(QString, name);
        QFETCH(QColor, ground);
        KitWindow window;
        // Only the date cell uses English; every other row is in Mongolian.
        Lang::instance().setLanguage(kind == QLatin1String("DateWidget") ? QStringLiteral("en") : QStringLiteral("mn"));
        QStringList taps;
        QWidget host;
        Styles::setGround(&host, ground);
        auto* column = new QVBoxLayout(&host);
        // Zero margins make the host's layout hold nothing but the tappable.
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(tappable(kind, [&taps](const QString& value) { taps.append(value); }));
        host.show();
        const ShownScreens::Guard checked(&host);
        KitWindow::settle();
        // The target is found by the object name tappable gave it, whether it sits inside a holder
        // or not.
        auto* target = host.findChild<QWidget*>(QStringLiteral("target"));
        QAccessibleInterface* node = nodeOf(target);
        QCOMPARE(node->text(QAccessible::Name), name);
        // The node is a leaf: its parts are folded into its name, not exposed as children.
        QCOMPARE(node->childCount(), 0);
        QVERIFY(node->role() == QAccessible::Button || node->role() == QAccessible::RadioButton);
        QVERIFY(!node->state().disabled);
        QVERIFY(node->state().focusable);

        // A click at the centre runs the handler once.
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        QCOMPARE(taps, QStringList {reported});
        QVERIFY(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The accessible press runs it a second time.
        QCOMPARE(taps, QStringList(2, reported));
        // Focus is given as if by Tab before the keys are sent.
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, Qt::Key_Space);
        QTest::keyClick(target, Qt::Key_Return);
        // Space and Return each add one more tap, four in all.
        QCOMPARE(taps, QStringList(4, reported));
    }

    void scrolledOutRowsTakeNoAction_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reported");
        // How far the list scrolls past its view, in heights of the row.
        QTest::addColumn<double>("past");
        QTest::addColumn<bool>("shown");
        QTest::newRow("tile scrolled out") << "DefaultTile" << "tile" << 3.0 << false;
        QTest::newRow("icon button scrolled out") << "MyIconButton" << "close" << 3.0 << false;
        QTest::newRow("date cell scrolled out") << "DateWidget" << "2024-03-01" << 3.0 << false;
        QTest::newRow("tile half shown") << "DefaultTile" << "tile" << 0.5 << true;
    }

    // The first row of a list a finger drags to its end: scrolled out of
    // view, it is offscreen to readers and takes no press; with a part of it
    // still shown, it is on the screen and takes the press as a tap.
    void scrolledOutRowsTakeNoAction()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reported);
        QFETCH(double, past);
        QFETCH(bool, shown);
        // A 400 by 600 window fixes the viewport size used in the sums below.
        KitWindow window(400, 600);
        QStringList taps;
        auto* rows = new QWidget;
        auto* column = new QVBoxLayout(rows);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        QWidget* row = tappable(kind, [&taps](const QString& value) { taps.append(value); });
        column->addWidget(row);
        auto* rest = new QWidget;
        column->addWidget(rest);
        auto* area = new QScrollArea;
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setWidget(rows);
        // Lets a touch drag scroll the area.
        followFinger(area);
        (new QVBoxLayout(window.base))->addWidget(area);
        KitWindow::settle();
        // The row's height is frozen after the first layout so that the sum below stays exact.
        row->setFixedHeight(row->height());
        // The content is viewport height plus past row heights. For a 50-pixel row with past 3,
        // the list scrolls 150 pixels and the row is fully gone; with 0.5 it scrolls 25 and half
        // the row stays in view.
        rest->setFixedHeight(area->viewport()->height() - row->height() + int(past * row->height()));
        KitWindow::settle();

        // The drag covers the whole viewport height, more than the list can scroll, so it ends at
        // the bottom.
        window.touchDrag(area->viewport(), QPoint(0, -area->viewport()->height()));
        // Node states are read only once the scroller has stopped.
        QTRY_COMPARE(QScroller::scroller(area->viewport())->state(), QScroller::Inactive);
        QScrollBar* bar = area->verticalScrollBar();
        QCOMPARE(bar->value(), bar->maximum());
        QAccessibleInterface* node = nodeOf(rows->findChild<QWidget*>(QStringLiteral("target")));
        // The node is offscreen exactly when no part of the row is in view.
        QCOMPARE(bool(node->state().offscreen), !shown);
        QCOMPARE(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()), shown);
        // The press is sent even when it is not offered, and then it must run nothing.
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(taps, shown ? QStringList {reported} : QStringList());
    }

    // A button placed inside a tile is the tile's child node: readers reach
    // it, and it and the tile each run only their own handler.
    void buttonInsideATileIsReached()
    {
        // Checks a tile that holds its own button.
        KitWindow window;
        QStringList taps;
        InkTile tile;
        tile.setOnTap([&taps] { taps << QStringLiteral("tile"); });
        auto* column = new QVBoxLayout(&tile);
        // The 48-pixel right margin keeps the text clear of the button placed by hand at x 160.
        column->setContentsMargins(16, 16, 48, 16);
        column->addWidget(new MyText(QStringLiteral("Хэтэвч")));
        auto* inner = new MyIconButton(Icons::close, IconButtonLook {.onTap = [&taps] { taps << QStringLiteral("return"); }}, &tile);
        // The button's own name; it must not leak into the tile's name.
        inner->setAccessibleName(QStringLiteral("Буцаах Хэтэвч"));
        tile.resize(200, 100);
        inner->setGeometry(160, 4, 36, 36);
        tile.show();
        const ShownScreens::Guard checked(&tile);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&tile, Qt::white);
        KitWindow::settle();
        QCOMPARE(treeFaults(&tile), QStringList());
        QAccessibleInterface* node = nodeOf(&tile);
        // The tile's name is its text alone, without the button's name.
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Хэтэвч"));
        // The button is the tile's only child node, with links both ways.
        QCOMPARE(node->childCount(), 1);
        QAccessibleInterface* button = node->child(0);
        QCOMPARE(button->object(), inner);
        QCOMPARE(button->parent()->object(), &tile);
        QCOMPARE(node->indexOfChild(button), 0);
        const QPoint center = inner->mapToGlobal(inner->rect().center());
        // A hit test at the button's centre returns the button's node, not the tile's.
        QCOMPARE(node->childAt(center.x(), center.y()), button);

        // A press and a click on the button each run only its handler: two "return" taps.
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::mouseClick(inner, Qt::LeftButton, {}, inner->rect().center());
        QCOMPARE(taps, QStringList(2, QStringLiteral("return")));
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // A press and a click on the tile, at (20, 60) away from the button, each add "tile".
        QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(20, 60));
        QCOMPARE(taps.mid(2), QStringList(2, QStringLiteral("tile")));
    }

    // Tab walks the tappables in order and skips what takes no tap.
    void tabReachesEveryTappable()
    {
        // Checks which widgets Tab stops on.
        KitWindow window;
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* field = new QLineEdit;
        field->setAccessibleName(QStringLiteral("Нэр"));
        DefaultTileOptions options;
        options.title = QStringLiteral("Профайл");
        options.onTap = [] {};
        auto* tile = new DefaultTile(options);
        // The second tile is built with the same title but no handler, so it takes no tap.
        options.onTap = nullptr;
        auto* still = new DefaultTile(options);
        auto* inactive = new MyIconButton(Icons::close, IconButtonLook {.isActive = false, .onTap = [] {}});
        auto* active = new MyIconButton(Icons::close, IconButtonLook {.onTap = [] {}});
        auto* picker = new DatePicker(QDateTime(QDate(2024, 3, 2), QTime(9, 0)), std::nullopt, [](const QDateTime&) {});
        for (QWidget* w : std::initializer_list<QWidget*> {field, tile, still, inactive, active, picker})
            column->addWidget(w);
        page.show();
        const ShownScreens::Guard checked(&page);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&page, Qt::white);
        // The page must be the active window for Tab to move focus.
        QApplication::setActiveWindow(&page);
        field->setFocus();
        KitWindow::settle();
        QList<QWidget*> reached;
        // Three Tabs from the field, recording each widget they reach.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.append(QApplication::focusWidget());
        }
        // The tile without a handler and the inactive button are skipped; the picker's stop is its
        // last cell.
        QCOMPARE(reached, (QList<QWidget*> {tile, active, picker->cells().constLast()}));
        // The inactive button's node reports disabled.
        QVERIFY(nodeOf(inactive)->state().disabled);
    }

    // Tab and Backtab go from field to field past the icons of an entry row
    // or of a form's field, which a tap and a reader's press still work; a
    // row without a field keeps its icon a stop of Tab.
    void tabPassesOverTheIconsAmongFields_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("entry row") << "row";
        QTest::newRow("row without a field") << "bare row";
        QTest::newRow("form field") << "form";
    }

    // Tab should pass over icons that sit among fields.
    void tabPassesOverTheIconsAmongFields()
    {
        QFETCH(QString, box);
        KitWindow window;
        QWidget page;
        Styles::setGround(&page, Qt::white);
        auto* column = new QVBoxLayout(&page);
        // Adds a named line edit to the page and returns it.
        const auto field = [column](const QString& name) {
            auto* edit = new QLineEdit;
            edit->setAccessibleName(name);
            column->addWidget(edit);
            return edit;
        };
        QLineEdit* before = field(QStringLiteral("Нэр"));
        int taps = 0;
        // The icon counts each run of its handler in taps.
        auto* icon = new MyIconButton(Icons::close, IconButtonLook {.onTap = [&taps] { ++taps; }});
        QWidget* inBox = nullptr;
        if (box == QLatin1String("form")) {
            auto* form = new MyTextFormField(QStringLiteral("Тоо"), Qt::ImhDigitsOnly, Qt::EnterKeyNext, MyTextFormField::Options {.suffixIcon = icon});
            column->addWidget(form);
            // In a form field, the stop is the form's line edit.
            inBox = form->lineEdit();
        } else {
            // In a row, the icon sits in the left column; only the "row" case adds a field on the
            // right.
            auto* row = new FieldRow(1, 0);
            row->leftColumn()->addWidget(icon);
            if (box == QLatin1String("row")) {
                inBox = new QLineEdit;
                inBox->setAccessibleName(QStringLiteral("Тоо"));
                row->rightSide()->addWidget(inBox);
            }
            column->addWidget(row);
        }
        QLineEdit* after = field(QStringLiteral("Тайлбар"));
        page.show();
        const ShownScreens::Guard checked(&page);
        QApplication::setActiveWindow(&page);
        before->setFocus();
        KitWindow::settle();
        // Presses key twice from the current focus and records each stop.
        const auto walk = [](Qt::Key key) {
            QList<QWidget*> reached;
            for (int i = 0; i < 2; ++i) {
                QTest::keyClick(QApplication::focusWidget(), key);
                reached.append(QApplication::focusWidget());
            }
            return reached;
        };
        // The middle stop is the box's field, or the icon itself when the row has no field.
        QWidget* between = inBox ? inBox : icon;
        // Tab from before goes to the middle stop, then to after; Backtab returns the same way.
        QCOMPARE(walk(Qt::Key_Tab), (QList<QWidget*> {between, after}));
        QCOMPARE(walk(Qt::Key_Backtab), (QList<QWidget*> {between, before}));
        // Though skipped by Tab, the icon still takes a click and a press: two taps.
        QTest::mouseClick(icon, Qt::LeftButton, {}, icon->rect().center());
        nodeOf(icon)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(taps, 2);
    }

    // A dialog is a named dialog node in place of the top page, which it
    // covers; closing it gives the focus back; pages underneath are not in
    // the tree.
    void overlaysInTheTree()
    {
        // Checks how a dialog appears in the tree over a pushed page.
        KitWindow window;
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("SecondPage"));
        auto* column = new QVBoxLayout(page);
        auto* opener = new Button([] {}, ButtonOptions {.title = QStringLiteral("Гарах")});
        column->addWidget(opener);
        // The pushed page becomes the navigator's only child node.
        QCoro::Task<Navigator::Result> second = window.navigator->push(page);
        KitWindow::settle();
        QAccessibleInterface* navigator = nodeOf(window.navigator.get());
        QCOMPARE(navigator->childCount(), 1);
        QCOMPARE(navigator->child(0)->object(), page);
        // The opener gets focus so its return can be checked after the dialog closes.
        opener->setFocus(Qt::TabFocusReason);

        QCoro::Task<std::optional<QString>> answer = showYesNoDialog(QStringLiteral("Гарах"), QStringLiteral("Гарах уу?"));
        KitWindow::settle();
        // The dialog takes the page's place as the one child.
        QCOMPARE(navigator->childCount(), 1);
        QAccessibleInterface* dialog = navigator->child(0);
        QCOMPARE(dialog->role(), QAccessible::Dialog);
        QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("Гарах"));
        // The dialog node is modal, named by its title, and fills the top route's on-screen
        // rectangle.
        QVERIFY(dialog->state().modal);
        QWidget* box = window.navigator->topRoute();
        QCOMPARE(dialog->rect(), QRect(box->mapToGlobal(QPoint(0, 0)), box->size()));
        // Opening the dialog takes the focus from the opener.
        QVERIFY(!opener->hasFocus());

        // The "Тийм" button is searched anywhere in the dialog's subtree.
        QAccessibleInterface* yes = namedNode(QStringLiteral("Тийм"), dialog);
        QVERIFY(yes);
        yes->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Pressing it answers "yes".
        QCOMPARE(finish(answer), std::optional<QString>(QStringLiteral("yes")));
        QCOMPARE(navigator->childCount(), 1);
        // After closing, the page is again the only child, and focus is back on the opener.
        QVERIFY(opener->hasFocus());
        // The pushed page is popped and its task finished, so the window ends with only its base
        // page.
        window.navigator->pop();
        finish(second);
    }
};

KELVARO_TEST(TestAccessibility)
#include "tst_accessibility.moc"
