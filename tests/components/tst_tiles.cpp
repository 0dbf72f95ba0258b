/*
 * Checks the kit's tiles, text and app bars, mostly by laying them out in a KitWindow of a chosen
 * size and reading the geometry, elision or pixels that result. MyText is checked for line caps
 * that end in an ellipsis and for sizes that follow each style. ImageBox is checked for corners
 * and tint drawn per box. DefaultTile, the settings rows and the app bars are checked for the
 * widths their titles and side blocks get on phone and wide screens. The image action sheet is
 * opened as a coroutine task and finished by a tap on an action or outside the sheet, which gives
 * the chosen source or nothing.
 */
#include "components/defaultTile.h"
#include "components/imageBox.h"
#include "components/imageActionSheet.h"
#include "components/modalAppBar.h"
#include "components/myText.h"
#include "components/mySliverAppBar.h"
#include "components/pageAppBar.h"
#include "components/settingsRightSideListTile.h"
#include "components/settingsSideListTile.h"
#include "kitFixture.h"
#include "testRegistry.h"

#include <QTemporaryDir>
#include <cmath>
#include <QVBoxLayout>

// Registers the enum and the style struct with the meta-type system so that QTest data columns can
// carry them.
Q_DECLARE_METATYPE(LeadingType)
Q_DECLARE_METATYPE(TextStyle)

class TestTiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void myTextElidesItsLastLine()
    {
        MyText empty;
        // Even empty text reserves the height of a line.
        QVERIFY(empty.heightForWidth(200) > 0);
        // At 120 wide the long text wraps past its two-line cap, so the second line must end in an
        // ellipsis.
        MyText text(QStringLiteral("Захиалгын дугаар бүхий урт текст энд олон мөрөнд хуваагдана"), TextStyle {.size = 16, .maxLines = 2});
        text.resize(120, text.heightForWidth(120));
        QCOMPARE(text.visibleLines().size(), 2);
        QVERIFY(text.isElided());
        QVERIFY(text.visibleLines().last().endsWith(QStringLiteral("…")));
        // Explicit newlines count as lines too: three lines capped at two keep a and b, and b
        // carries the ellipsis.
        MyText lines(QStringLiteral("a\nb\nc"), TextStyle {.maxLines = 2});
        lines.resize(200, 60);
        QCOMPARE(lines.visibleLines(), (QStringList {QStringLiteral("a"), QStringLiteral("b…")}));
        // Height grows in whole line heights, so two lines are exactly twice the height of one.
        QCOMPARE(MyText::size(QStringLiteral("a\nb"), TextStyle {}).height(), 2 * MyText::size(QStringLiteral("a"), TextStyle {}).height());
    }

    // Views of one text in another look are laid out for their own look,
    // whatever an earlier view of that text shaped.
    void myTextLaysOutEachLookOnItsOwn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextStyle>("first");
        QTest::addColumn<TextStyle>("second");
        const QString words = QStringLiteral("Ширээний захиалга");
        QTest::newRow("size") << words << TextStyle {.size = 12} << TextStyle {.size = 24};
        QTest::newRow("weight") << words << TextStyle {.weight = 200, .size = 20} << TextStyle {.weight = 900, .size = 20};
        QTest::newRow("letter spacing") << words << TextStyle {.letterSpacing = 0} << TextStyle {.letterSpacing = 4};
        QTest::newRow("line count") << QStringLiteral("a\nb\nc") << TextStyle {} << TextStyle {.maxLines = 1};
    }

    void myTextLaysOutEachLookOnItsOwn()
    {
        QFETCH(QString, text);
        QFETCH(TextStyle, first);
        QFETCH(TextStyle, second);
        // The earlier view is built first, so whatever it lays out exists before the later view is
        // measured.
        const MyText earlier(text, first);
        const QSize earlierHint = earlier.sizeHint();
        const MyText later(text, second);
        const QSizeF natural = MyText::size(text, second);
        // The hint is the natural size rounded up on each axis; for example, 100.2 by 18.5 gives
        // 101 by 19.
        QCOMPARE(later.sizeHint(), QSize(int(std::ceil(natural.width())), int(std::ceil(natural.height()))));
        QVERIFY(later.sizeHint() != earlierHint);
        // A fresh view of the same text and style gives the same height at 300, so the earlier
        // view has no effect on the later one.
        QCOMPARE(later.heightForWidth(300), MyText(text, second).heightForWidth(300));
    }

    // Boxes of one asset share what they drew only when they look alike.
    void imageBoxShowsItsOwnLook()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("blue.png"));
        QImage blue(10, 10, QImage::Format_ARGB32);
        blue.fill(Qt::blue);
        QVERIFY(blue.save(path));
        const auto pixel = [](ImageBox& box, QPoint at) { return box.grab().toImage().pixelColor(at); };
        ImageBox square;
        square.setAsset(path);
        square.resize(40, 40);
        // A square box with no corners fills to its edge, so pixel (1, 1) is the asset's blue.
        QCOMPARE(pixel(square, QPoint(1, 1)), QColor(Qt::blue));
        ImageBox round;
        round.setAsset(path);
        round.resize(40, 40);
        round.setCorners(Corners::all(20));
        // Corners of radius 20 on a 40-pixel box cut the corner pixel away, while the centre stays
        // blue.
        QVERIFY(pixel(round, QPoint(1, 1)) != QColor(Qt::blue));
        QCOMPARE(pixel(round, QPoint(20, 20)), QColor(Qt::blue));
        // Tinting one box recolours only that box; the square box showing the same asset stays
        // blue.
        round.setTint(Qt::red);
        QCOMPARE(pixel(round, QPoint(20, 20)), QColor(Qt::red));
        QCOMPARE(pixel(square, QPoint(20, 20)), QColor(Qt::blue));
        // After shrinking, the square draws at its new size and fills it right up to its last
        // pixel.
        square.resize(20, 20);
        QCOMPARE(square.grab().size(), QSize(20, 20));
        QCOMPARE(pixel(square, QPoint(19, 19)), QColor(Qt::blue));
    }

    void defaultTileTitleWidth_data()
    {
        QTest::addColumn<LeadingType>("kind");
        QTest::addColumn<bool>("trailingIcon");
        QTest::addColumn<double>("trailingWidth");
        QTest::addColumn<double>("width");
        // At 360 wide, dropping the leading icon frees 60 - 24 = 36 pixels (226 to 262). Swapping
        // the chevron for a 100-wide trailing block takes 74 more (226 to 152), so the chevron
        // reserves 26.
        QTest::newRow("icon, chevron") << LeadingType::icon << true << 0.0 << 226.0;
        QTest::newRow("no leading") << LeadingType::none << true << 0.0 << 262.0;
        QTest::newRow("no chevron, trailing 100") << LeadingType::icon << false << 100.0 << 152.0;
    }

    void defaultTileTitleWidth()
    {
        QFETCH(LeadingType, kind);
        QFETCH(bool, trailingIcon);
        QFETCH(double, trailingWidth);
        DefaultTileOptions options;
        options.leadingType = kind;
        options.showTrailingIcon = trailingIcon;
        options.trailingWidth = trailingWidth;
        // The static width is checked first; then the same options build a tile whose title view
        // must get that same width in a 360-wide window.
        QTEST(DefaultTile::titleWidth(options, 360), "width");
        KitWindow window(360, 640);
        options.title = QStringLiteral("Миний захиалгууд");
        DefaultTile tile(options);
        QTEST(double(tile.titleView()->width()), "width");
        QCOMPARE(DefaultTile::leadingSpace(options), kind == LeadingType::none ? 24.0 : 60.0);
    }

    void networkLeadingWithoutUrlIsAnEmptyBox()
    {
        KitWindow window(360, 640);
        DefaultTileOptions options;
        options.leadingType = LeadingType::networkImage;
        DefaultTile tile(options);
        auto* box = tile.findChild<QWidget*>(QStringLiteral("leading"));
        QVERIFY(box);
        // With no URL, the leading box is still there as an empty box of 60 - 18 - 12 = 30 pixels
        // square.
        QCOMPARE(box->size(), QSize(60 - 18 - 12, 60 - 18 - 12));
    }

    void tileTapsRunTheirActions()
    {
        KitWindow window(360, 640);
        int taps = 0;
        DefaultTileOptions options;
        options.leadingIcon = Icons::person;
        options.onTap = [&] { ++taps; };
        DefaultTile tile(options);
        tile.resize(tile.sizeHint());
        // A click near the right edge, away from the leading icon, runs onTap once.
        QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(tile.width() - 10, tile.height() / 2));
        QCOMPARE(taps, 1);
        options.leadingType = LeadingType::loading;
        DefaultTile loading(options);
        loading.resize(loading.sizeHint());
        // A loading leading makes the tile ignore the tap, so the count stays at 1.
        QTest::mouseClick(&loading, Qt::LeftButton);
        QCOMPARE(taps, 1);
    }

    void rightSideRowWidth_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("width");
        // The row width is capped at 768 once the screen reaches 800, while a 390 phone gives 390
        // - 32 = 358.
        QTest::newRow("1200") << 1200 << 768;
        QTest::newRow("800 exactly") << 800 << 768;
        QTest::newRow("phone") << 390 << 358;
    }

    // In a list with room the row is its row width; a list narrowed by a
    // scroll bar narrows the row with it.
    void rightSideRowWidth()
    {
        QFETCH(int, screen);
        QFETCH(int, width);
        KitWindow window(screen, 700);
        QWidget list;
        auto* column = new QVBoxLayout(&list);
        column->setContentsMargins(0, 0, 0, 0);
        auto* row = new SettingsRightSideListTile(QStringLiteral("Материал"), QString(), QStringLiteral("12"), nullptr, false, Corners::all(8), true, true);
        column->addWidget(row);
        // The row is laid out first at the full screen width and then at 8 less than its own
        // width, as when a scroll bar takes room; either way it takes the smaller of the room and
        // its width.
        for (const int room : { screen, width - 8 }) {
            column->setGeometry(QRect(0, 0, room, 100));
            QCOMPARE(row->width(), qMin(room, width));
        }
    }

    void rightBlockNeedsAValueOrChevron()
    {
        KitWindow window(390, 700);
        SettingsRightSideListTile bare(QStringLiteral("Нэр"), QStringLiteral("Дэд"), QString(), nullptr, false, {}, false, false);
        // With no value and no chevron there is no right block; a subtitle alone does not add one.
        QVERIFY(!bare.hasRightBlock());
        SettingsRightSideListTile chevron(QStringLiteral("Нэр"), QString(), QString(), nullptr, false, {}, false, true);
        QVERIFY(chevron.hasRightBlock());
        // With a chevron, the left block is capped at the 358 phone row width less 150 kept for
        // the right block.
        QCOMPARE(chevron.leftBlock()->maximumWidth(), 358 - 150);
    }

    void sideRowTitleBox_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("width");
        // The title box gets 192 on a 390 screen and 292 at 1200, while the row stays 44 high on
        // both.
        QTest::newRow("phone") << 390 << 192;
        QTest::newRow("1200") << 1200 << 292;
    }

    void sideRowTitleBox()
    {
        QFETCH(int, screen);
        KitWindow window(screen, 700);
        SettingsSideListTile row(Icons::person, QStringLiteral("Ажилчид"), nullptr, true, {}, true, Styles::officeBlue);
        QTEST(row.findChild<MyText*>(QStringLiteral("title"))->width(), "width");
        QCOMPARE(row.height(), 44);
    }

    void pageAppBarLeadingAndHint()
    {
        KitWindow window;
        PageAppBar plain(QStringLiteral("Тохиргоо"), PageAppBarOptions {.showBackButton = false});
        // Without a back button, the leading slot narrows to 18 and the title spacing is 0.4; the
        // default bar with a hint gets a 56 slot, 0.6 spacing and a hint label.
        QCOMPARE(plain.leadingSlot()->width(), 18);
        QCOMPARE(plain.titleView()->style().letterSpacing, 0.4);
        PageAppBar hinted(QStringLiteral("Тохиргоо"), PageAppBarOptions {.hint = QStringLiteral("Салбар")});
        QCOMPARE(hinted.leadingSlot()->width(), 56);
        QCOMPARE(hinted.titleView()->style().letterSpacing, 0.6);
        QVERIFY(hinted.findChild<MyText*>(QStringLiteral("hint")));
    }

    void appBarTitleTakesTheFreeWidth_data()
    {
        QTest::addColumn<bool>("sliver");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("centred");
        // Page-bar rows cover a short title, one that only fits beside the back button, and one
        // that needs two lines; back-office rows cover the first two cases.
        QTest::newRow("page bar, short") << false << QStringLiteral("Түрийвч") << 1 << true;
        QTest::newRow("page bar, beside the back button") << false << QStringLiteral("Ширээний QR кодыг уншуулна уу") << 1 << false;
        QTest::newRow("page bar, on two lines") << false << QStringLiteral("Бэлгийн картын QR кодыг уншуулна уу") << 2 << false;
        QTest::newRow("back-office bar, short") << true << QStringLiteral("Орлого") << 1 << true;
        QTest::newRow("back-office bar, beside the back button") << true << QStringLiteral("Хагас боловсруулсан бараа") << 1 << false;
    }

    // A title is centred on its bar while it fits there, else it moves
    // into the free width on the side without actions, whole.
    void appBarTitleTakesTheFreeWidth()
    {
        QFETCH(bool, sliver);
        QFETCH(QString, title);
        QFETCH(int, lines);
        QFETCH(bool, centred);
        KitWindow window(390, 200);
        // The bar goes into a column on the window's base with a stretch below it, so it gets the
        // full 390 width and only its own height.
        auto* column = new QVBoxLayout(window.base);
        column->setContentsMargins(0, 0, 0, 0);
        QWidget* bar = sliver ? static_cast<QWidget*>(new MySliverAppBar(title, MySliverAppBarOptions {.showBackButton = true}))
                              : new PageAppBar(title);
        column->addWidget(bar);
        column->addStretch();
        KitWindow::settle();
        const MyText* view = sliver ? static_cast<MySliverAppBar*>(bar)->titleView() : static_cast<PageAppBar*>(bar)->titleView();
        // Whether it is centred or moved beside the back button, the title is never cut short.
        QVERIFY(!view->isElided());
        QCOMPARE(view->visibleLines().size(), lines);
        // This is the title's rectangle in the bar's coordinates; centred means its centre lies
        // within 1 pixel of the bar's centre.
        const QRect placed(view->mapTo(bar, QPoint(0, 0)), view->QWidget::size());
        QCOMPARE(qAbs(placed.center().x() - bar->rect().center().x()) <= 1, centred);
    }

    void modalAppBarUpperCasesTheTitle()
    {
        // The test owns the header, which is deleted at the end of scope; the title comes back
        // upper-cased.
        std::unique_ptr<QWidget> header(modalAppBar(QStringLiteral("Нэр"), QStringLiteral("Дэд гарчиг")));
        QCOMPARE(header->findChild<MyText*>(QStringLiteral("title"))->text(), QStringLiteral("НЭР"));
        // The subtitle may run to four lines.
        QCOMPARE(header->findChild<MyText*>(QStringLiteral("subTitle"))->style().maxLines, 4);
    }

    void imageSheetGivesTheSource_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<std::optional<QString>>("source");
        QTest::newRow("camera") << "take_picture" << std::optional<QString>(QStringLiteral("camera"));
        QTest::newRow("gallery") << "choose_picture" << std::optional<QString>(QStringLiteral("gallery"));
        QTest::newRow("dismissed") << "" << std::optional<QString>();
    }

    void imageSheetGivesTheSource()
    {
        QFETCH(QString, action);
        KitWindow window;
        QCoro::Task<std::optional<QString>> sheet = ImageActionSheet::open();
        // An empty action stands for a tap outside the sheet at (5, 5), which dismisses it with no
        // source.
        if (action.isEmpty())
            window.tapAt(QPoint(5, 5));
        else
            window.tap(window.find<QWidget>(action));
        QTEST(finish(sheet), "source");
    }
};

KELVARO_TEST(TestTiles)
#include "tst_tiles.moc"
