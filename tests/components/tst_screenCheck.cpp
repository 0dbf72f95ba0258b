/*
 * Exercises ScreenCheck, which inspects what a KitWindow's navigator shows and reports faults,
 * each with a widget path and a description, together with a text report and a marked image.
 * fillPage builds one page with a widget for each kind of fault, or, when sound, the same widgets
 * corrected. Each widget's object name is the suffix after '#' in a fault's path, which is how
 * tests pick out a widget's faults. Tests check that each fault is found, that the sound page
 * passes, that a part passed as whole-text faults elision, and how a drawer over a barrier narrows
 * what is read. The last test checks the report line and the PNG written by ScreenCheck::run.
 */
#include "components/button.h"
#include "components/iconView.h"
#include "components/accessibleControl.h"
#include "components/myText.h"
#include "components/paintedInk.h"
#include "components/tabChain.h"
#include "fakes/screenCheck.h"
#include "fakes/shownScreens.h"
#include "kitFixture.h"
#include "testRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// A sentence long enough to overflow the small boxes it is put in; the report test also expects it
// quoted in full.
const QString sentence = QStringLiteral("Таны захиалга бэлэн болмогц дэлгэц дээр дугаар тань гарна");

// Parents, names, positions and shows the widget, and returns it with its own type so callers can
// keep configuring it. The name given here is what fault paths end with after '#'.
template <class T>
T* place(QWidget* page, T* widget, const QString& name, QRect rect)
{
    widget->setParent(page);
    widget->setObjectName(name);
    widget->setGeometry(rect);
    widget->show();
    return widget;
}

// A row that only shows its text, yet tells readers it is a button.
class ReadOnlyRow : public QWidget, public AccessibleControl
{
public:
    explicit ReadOnlyRow(const QString& text)
    {
        auto* label = new MyText(text, TextStyle {.color = Styles::dark});
        label->setParent(this);
        label->setGeometry(0, 0, 200, 48);
    }

    // The role claims a button although the row has no action, which the check reports as a push
    // button with no action.
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleText() const override { return findChild<MyText*>()->text(); }
};

// A word painted straight onto the widget, as tiles paint theirs.
class PaintedWord : public QWidget, public PaintedInk
{
public:
    PaintedWord(const QString& word, const QColor& ink)
        : m_word(word)
        , m_ink(ink)
    {
    }

    // The rectangle the word is drawn into: from x 4, as wide as the word's advance and as tall as
    // the widget. It tells the check where text lies that no text widget holds.
    QList<QRect> paintedInk() const override { return {QRect(4, 0, fontMetrics().horizontalAdvance(m_word), height())}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(m_ink);
        painter.drawText(QPoint(4, fontMetrics().ascent()), m_word);
    }

private:
    QString m_word;
    QColor m_ink;
};

// White on dark, so the button brings no contrast fault of its own; its action does nothing.
Button* tappable(const QString& title)
{
    ButtonOptions o;
    o.title = title;
    o.backgroundColor = Styles::dark;
    o.fontColor = Qt::white;
    return new Button([] {}, o);
}

void fillInputs(QWidget* page, bool sound);
void fillList(QWidget* content, bool sound);

// A white page holding one widget per kind of fault, or, when sound, the
// same widgets as they should be.
void fillPage(QWidget* page, bool sound)
{
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    page->setPalette(palette);
    const TextStyle plain {.color = Styles::dark};
    // Twenty pixels are too few for the sentence wrapped at 150 pixels; the sound page gives it
    // 120.
    place(page, new MyText(sentence, plain), QStringLiteral("clipped"), {10, 10, 150, sound ? 120 : 20});
    TextStyle oneLine = plain;
    oneLine.maxLines = 1;
    // This elision passes on the sound page and is faulted only where whole texts are required.
    place(page, new MyText(sentence, oneLine), QStringLiteral("elided"), {200, 10, 150, 20});
    // One word on a 40-pixel line is wider than the line; the sound page gives it 150 pixels.
    place(page, new MyText(QStringLiteral("Хүргэлтийнхээ"), plain), QStringLiteral("narrow"), {200, 40, sound ? 150 : 40, sound ? 20 : 80});
    TextStyle pale;
    // Grey F4 on the white page has too little contrast; the same holds for the white icon below
    // and the painted word.
    pale.color = sound ? Styles::dark : QColor(0xF4, 0xF4, 0xF4);
    place(page, new MyText(QStringLiteral("Нийт"), pale), QStringLiteral("pale"), {10, 140, 100, 20});
    place(page, new IconView(Icons::person, 24, sound ? Styles::dark : Qt::white), QStringLiteral("blank"), {120, 140, 24, 24});
    place(page, new PaintedWord(QStringLiteral("18.9к"), sound ? Styles::dark : QColor(0xF4, 0xF4, 0xF4)), QStringLiteral("painted"), {200, 140, 120, 20});
    place(page, tappable(QStringLiteral("Нэг")), QStringLiteral("first"), {10, 180, 100, 48});
    // The faulty second button starts at x 60, inside the first one's span of 10 to 110.
    place(page, tappable(QStringLiteral("Хоёр")), QStringLiteral("second"), {sound ? 120 : 60, 180, 100, 48});
    // At x 340 with width 100 the button reaches 440, past the 390-pixel window; at 280 it ends at
    // 380.
    place(page, tappable(QStringLiteral("Гурав")), QStringLiteral("edge"), {sound ? 280 : 340, 180, 100, 48});
    auto* unnamed = place(page, new QPushButton, QStringLiteral("unnamed"), {10, 240, 48, 48});
    QPixmap glyph(24, 24);
    glyph.fill(Qt::black);
    unnamed->setIcon(QIcon(glyph));
    // An icon-only button with an empty name has nothing to be read.
    unnamed->setAccessibleName(sound ? QStringLiteral("Хайх") : QString());
    auto* byId = place(page, tappable(QStringLiteral("Ширхэгээр")), QStringLiteral("byId"), {70, 240, 120, 48});
    // On the faulty page the names look like an identifier, a class name and a lowercase key. The
    // sound page clears the first two, so the titles stand, and gives the icon a real word.
    byId->setAccessibleName(sound ? QString() : QStringLiteral("byPiece"));
    auto* byClass = place(page, tappable(QStringLiteral("Хуваах")), QStringLiteral("byClass"), {200, 240, 120, 48});
    byClass->setAccessibleName(sound ? QString() : QStringLiteral("PaymentInstallmentDialog"));
    auto* byKey = place(page, new QPushButton, QStringLiteral("byKey"), {10, 300, 48, 48});
    byKey->setIcon(QIcon(glyph));
    byKey->setAccessibleName(sound ? QStringLiteral("Цэс") : QStringLiteral("menu"));
    const QString branch = QStringLiteral("Салбар: Төв");
    if (sound)
        place(page, new MyText(branch, TextStyle {.color = Styles::dark}), QStringLiteral("row"), {70, 300, 200, 48});
    else
        place(page, new ReadOnlyRow(branch), QStringLiteral("row"), {70, 300, 200, 48});
    // A line of Japanese breaks between any two kana; a button's name
    // keeps its word whole.
    QWidget* box = place(page, sound ? new QWidget : new QPushButton, QStringLiteral("box"), {280, 300, 40, 48});
    // On the faulty page the box is a button, so its word must not break; the sound page makes it
    // a plain widget. In both cases the text is only 30 pixels wide.
    box->setAccessibleName(QStringLiteral("新規登録"));
    place(box, new MyText(QStringLiteral("新規登録"), plain), QStringLiteral("ideographs"), {5, 0, 30, 48});
    // Cut to one line in 120 pixels though the window has room for it; the sound page gives it
    // 360.
    place(page, new MyText(QStringLiteral("Ширээний QR кодыг уншуулна уу"), oneLine), QStringLiteral("cramped"), {10, 570, sound ? 360 : 120, 20});
    fillInputs(page, sound);
}

// Fields, lists and drop-downs with their texts, each dark on dark unless
// sound, and a scrolled text whose box paints the palette's dark window.
void fillInputs(QWidget* page, bool sound)
{
    QPalette input = page->palette();
    // On the faulty page the base is dark under the dark text, and grey hints sit on that same
    // dark base.
    input.setColor(QPalette::Base, sound ? QColor(Qt::white) : Styles::dark);
    input.setColor(QPalette::Text, Styles::dark);
    input.setColor(QPalette::PlaceholderText, sound ? Styles::dark : QColor(0x85, 0x85, 0x85));
    auto* typed = place(page, new QLineEdit(QStringLiteral("99112233")), QStringLiteral("typed"), {10, 360, 170, 40});
    auto* hint = place(page, new QLineEdit, QStringLiteral("hint"), {200, 360, 170, 40});
    hint->setPlaceholderText(QStringLiteral("Утас"));
    auto* rows = place(page, new QListWidget, QStringLiteral("rows"), {10, 410, 170, 80});
    rows->addItems({QStringLiteral("Бат"), QStringLiteral("Дорж")});
    // The list's rows are painted on its viewport, so the viewport gets the palette too.
    for (QWidget* field : QList<QWidget*> {typed, hint, rows, rows->viewport()}) {
        field->setPalette(input);
        field->setAccessibleName(field->objectName() == u"rows" ? QStringLiteral("Ажилтан") : QStringLiteral("Утас"));
    }
    auto* choice = place(page, new QComboBox, QStringLiteral("choice"), {200, 410, 170, 40});
    choice->addItem(QStringLiteral("Бүх салбараар"));
    choice->setAccessibleName(QStringLiteral("Салбар"));
    if (!sound)
        choice->setStyleSheet(QStringLiteral("QComboBox { background: %1; color: %1; }").arg(Styles::dark.name()));
    auto* area = place(page, new QScrollArea, QStringLiteral("area"), {10, 500, 360, 60});
    area->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->resize(360, 240);
    if (!sound) {
        QPalette dark = content->palette();
        dark.setColor(QPalette::Window, Styles::dark);
        // The content paints a dark window under text that is itself dark.
        content->setPalette(dark);
    }
    place(content, new MyText(QStringLiteral("Ажилчид"), TextStyle {.color = Styles::dark}), QStringLiteral("scrolled"), {10, 10, 200, 20});
    fillList(content, sound);
    area->setWidget(content);
}

// Below the scrolled text, a field a row and two text rows; unless sound,
// Tab skips the middle field and the lower text is read first.
void fillList(QWidget* content, bool sound)
{
    QList<QLineEdit*> fields;
    for (const QString& name : {QStringLiteral("upper"), QStringLiteral("tabbed"), QStringLiteral("lower")}) {
        // The size is read before appending, so the fields sit at y 50, 90 and 130.
        fields << place(content, new QLineEdit, name, {10, 50 + 40 * int(fields.size()), 100, 30});
        fields.last()->setAccessibleName(QStringLiteral("Тоо"));
    }
    if (!sound)
        QWidget::setTabOrder(fields.first(), fields.last());
    const TextStyle plain {.color = Styles::dark};
    // readFirst lies above readSecond, at y 170 against 200; the raise below makes it read after.
    auto* first = place(content, new MyText(QStringLiteral("Бат"), plain), QStringLiteral("readFirst"), {10, 170, 200, 20});
    place(content, new MyText(QStringLiteral("Дорж"), plain), QStringLiteral("readSecond"), {10, 200, 200, 20});
    // Raised, it comes last among its box's children.
    if (!sound)
        first->raise();
}

}

class TestScreenCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsEachFault_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("fault");
        QTest::newRow("text taller than its room") << "clipped" << "needs";
        QTest::newRow("word wider than its line") << "narrow" << "alone is wider";
        QTest::newRow("ideographic word broken in a button") << "ideographs" << "\"新規登録\" alone is wider";
        QTest::newRow("line elided beside free room") << "cramped" << "ends in an ellipsis";
        QTest::newRow("text as pale as its ground") << "pale" << "contrast";
        QTest::newRow("icon as white as its ground") << "blank" << "contrast";
        QTest::newRow("painted text as pale as its ground") << "painted" << "contrast";
        QTest::newRow("controls overlapping") << "first" << "overlaps";
        QTest::newRow("control out of the window") << "edge" << "outside the window";
        QTest::newRow("icon button without a name") << "unnamed" << "has no name";
        QTest::newRow("named by an identifier") << "byId" << "\"byPiece\", an id";
        QTest::newRow("named by a class") << "byClass" << "\"PaymentInstallmentDialog\", an id";
        QTest::newRow("named by a translation key") << "byKey" << "\"menu\", an id";
        QTest::newRow("read-only row as a button") << "row" << "push button with no action";
        QTest::newRow("typed text as dark as its field") << "typed" << "contrast";
        QTest::newRow("hint as dark as its field") << "hint" << "contrast";
        QTest::newRow("list rows as dark as their list") << "rows" << "contrast";
        QTest::newRow("drop-down entry as dark as its box") << "choice" << "contrast";
        QTest::newRow("scrolled text on a box painted dark") << "scrolled" << "contrast";
        QTest::newRow("Tab skipping a row of a list") << "tabbed" << "is reached by Tab from";
        QTest::newRow("list rows read bottom up") << "readFirst" << "is read after";
    }

    void findsEachFault()
    {
        QFETCH(QString, widget);
        QFETCH(QString, fault);
        // Its 390-by-600 size is what puts the edge button outside and leaves room for the cramped
        // line at y 570.
        KitWindow window(390, 600);
        ShownScreens::leaveUnchecked(window.navigator.get());
        fillPage(window.base, false);
        KitWindow::settle();
        const ScreenCheck check(window.navigator.get());
        QStringList mine;
        for (const ScreenCheck::Fault& f : check.faults()) {
            // A widget's faults are gathered by their path suffix and joined, and the expected
            // phrase may appear in any of them.
            if (f.path.endsWith(u'#' + widget))
                mine << f.what;
        }
        QVERIFY2(mine.join(u'\n').contains(fault), qPrintable(check.report()));
        // When faults are found, a marked image must also be produced.
        QVERIFY(!check.marked().isNull());
    }

    // A scrolled column of rows, each a field and an icon: unless the rows
    // are the kit's boxes of entry, Tab stops at the icon between fields.
    void faultsAStopBetweenTheFieldsOfAColumn_data()
    {
        QTest::addColumn<bool>("entry");
        QTest::newRow("plain rows") << false;
        QTest::newRow("boxes of entry") << true;
    }

    void faultsAStopBetweenTheFieldsOfAColumn()
    {
        QFETCH(bool, entry);
        KitWindow window(390, 600);
        ShownScreens::leaveUnchecked(window.navigator.get());
        auto* area = place(window.base, new QScrollArea, QStringLiteral("area"), {10, 10, 360, 100});
        area->setFrameShape(QFrame::NoFrame);
        auto* content = new QWidget;
        content->resize(360, 200);
        // Three 50-pixel rows fill 150 of the 200-pixel content shown in a 100-pixel area, so the
        // column scrolls.
        for (int i = 0; i < 3; ++i) {
            auto* row = new QWidget;
            if (entry)
                TabChain::holdEntry(row);
            place(content, row, QStringLiteral("row%1").arg(i), {0, 50 * i, 360, 50});
            place(row, new QLineEdit, QStringLiteral("quantity"), {10, 10, 100, 30})->setAccessibleName(QStringLiteral("Тоо"));
            place(row, tappable(QStringLiteral("Хасах")), QStringLiteral("remove"), {200, 1, 100, 48});
        }
        area->setWidget(content);
        KitWindow::settle();
        const ScreenCheck check(window.navigator.get());
        QStringList stops;
        for (const ScreenCheck::Fault& f : check.faults())
            if (f.what.contains(QStringLiteral("stop of Tab between")))
                stops << f.path;
        if (entry) {
            QVERIFY2(check.faults().isEmpty(), qPrintable(check.report()));
            return;
        }
        // Without it, exactly one such fault is expected, naming the first row's remove button.
        QVERIFY2(stops.size() == 1 && stops.first().contains(QStringLiteral("#row0/")) && stops.first().endsWith(QStringLiteral("#remove")),
            qPrintable(check.report()));
    }

    // The same page made sound passes; elided text says all in its name.
    void passesTheSoundPage()
    {
        KitWindow window(390, 600);
        fillPage(window.base, true);
        KitWindow::settle();
        const ScreenCheck check(window.navigator.get());
        QVERIFY2(check.faults().isEmpty(), qPrintable(check.report()));
    }

    // Inside a part whose texts must read whole, the elided one is cut short.
    void wholeTextsFaultTheElidedOne()
    {
        KitWindow window(390, 600);
        ShownScreens::leaveUnchecked(window.navigator.get());
        fillPage(window.base, true);
        KitWindow::settle();
        // The second argument lists parts whose texts must read whole; it turns the elided text
        // into the only fault.
        const ScreenCheck check(window.navigator.get(), {window.base});
        QCOMPARE(check.faults().size(), 1);
        QVERIFY(check.faults().first().path.endsWith(QStringLiteral("#elided")));
        QVERIFY2(check.faults().first().what.contains(QStringLiteral("cut short")), qPrintable(check.report()));
    }

    // A slid-in drawer on its barrier over the faulty page: the page's ink
    // is dimmed by design and its controls lie under the barrier, so only
    // its texts' room is read; the drawer is read whole.
    void readsTheDrawerNotThePageUnderItsBarrier()
    {
        KitWindow window(390, 600);
        ShownScreens::leaveUnchecked(window.navigator.get());
        fillPage(window.base, false);
        // A flat button as big as the page acts as the barrier, and the drawer placed after it
        // lies above it.
        auto* barrier = place(window.base, new QPushButton, QStringLiteral("barrier"), window.base->rect());
        barrier->setFlat(true);
        auto* drawer = place(window.base, new QWidget, QStringLiteral("drawer"), {0, 0, 200, 400});
        Styles::setGround(drawer, Qt::white);
        place(drawer, tappable(QStringLiteral("Нэг")), QStringLiteral("entry"), {10, 10, 100, 48});
        place(drawer, new MyText(QStringLiteral("Нийт"), TextStyle {.color = QColor(0xF4, 0xF4, 0xF4)}), QStringLiteral("paleEntry"), {10, 70, 100, 20});
        KitWindow::settle();
        const ScreenCheck check(window.navigator.get());
        QStringList page;
        QStringList onTop;
        for (const ScreenCheck::Fault& f : check.faults())
            (f.path.contains(QStringLiteral("#drawer")) ? onTop : page) << f.path + u' ' + f.what;
        const QString report = check.report();
        // Under the barrier, no contrast, overlap or outside fault may be reported for the page,
        // yet the clipped text must still be.
        QVERIFY2(page.filter(QRegularExpression(QStringLiteral("contrast|overlaps|outside"))).isEmpty(), qPrintable(report));
        QVERIFY2(!page.filter(QStringLiteral("#clipped needs")).isEmpty(), qPrintable(report));
        // The drawer is checked fully, so its pale text is its one fault.
        QVERIFY2(onTop.size() == 1 && onTop.first().contains(QStringLiteral("#paleEntry contrast")), qPrintable(report));
    }

    void reportsPathTextAndRectangle()
    {
        KitWindow window(390, 600);
        ShownScreens::leaveUnchecked(window.navigator.get());
        fillPage(window.base, false);
        KitWindow::settle();
        const QDir folder(QDir::temp().filePath(QStringLiteral("screenCheck")));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        const QString report = ScreenCheck::run(window.navigator.get(), folder, QStringLiteral("fixture"));
        // A report line holds the widget's class path ending in '#name', the quoted text, the
        // rectangle as "(x,y wxh)" and then the fault.
        QVERIFY2(report.contains(QStringLiteral("BasePage/MyText#clipped \"%1\" at (10,10 150x20): needs").arg(sentence)), qPrintable(report));
        // The image is written to the folder under the name passed to run, followed by
        // "-mn-faults.png".
        const QImage marked(folder.filePath(QStringLiteral("fixture-mn-faults.png")));
        QCOMPARE(marked.size(), window.navigator->size());
        const QColor mark(255, 0, 200);
        // The mark must fall on the clipped text's left edge at x 10, one pixel either way
        // allowed, at row 15.
        QVERIFY(marked.pixelColor(9, 15) == mark || marked.pixelColor(10, 15) == mark || marked.pixelColor(11, 15) == mark);
    }
};

KELVARO_TEST(TestScreenCheck)
#include "tst_screenCheck.moc"
