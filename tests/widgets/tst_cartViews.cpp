/*
 * Qt Test cases for the cart list tile's amounts, package line and take-away switch, the surprise
 * dialog's ticket and rendering, and sharing or saving the surprise picture. Most slots build a
 * fresh CartFixture in f. cleanup resets it after each run and clears the build's surprise image
 * URL that share sets. Tiles come from tileOf and are read back by child object name through
 * tileText. Tests also go through singletons (Lang, DataProvider, BuildSettings) and CartFixture's
 * static product store. initTestCase must load the translation tables before any slot reads a Lang
 * string.
 */
#include "components/button.h"
#include "components/confettiBurst.h"
#include "components/imageFilePicker.h"
#include "components/kitGallery.h"
#include "components/myText.h"
#include "fakes/demoCart.h"
#include "fakes/recordingShareSheet.h"
#include "testRegistry.h"
#include "widgets/cart/cartListTile.h"
#include "widgets/cart/surpriseDialog.h"
#include "widgets/cartFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

// Registering OrderType as a metatype lets takeAwaySwitch_data hold it in a column and
// takeAwaySwitch read it back with QFETCH.
Q_DECLARE_METATYPE(OrderType)

namespace {

QString tileText(const QWidget* tile, const char* name)
{
    const auto* text = tile->findChild<MyText*>(QString::fromLatin1(name));
    return text ? text->text() : QStringLiteral("<none>");
}

// The longest run of pixels on one row of image that are not its corner's.
int longestInkedRow(const QImage& image)
{
    // The top-left pixel is taken as background, so ink that reaches that corner would be counted
    // as ground.
    const QRgb ground = image.pixel(0, 0);
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            // Any background pixel restarts the run. A row of ground, ink, ink, ground, ink gives
            // runs 0, 1, 2, 0, 1, so the longest is 2.
            run = image.pixel(x, y) == ground ? 0 : run + 1;
            longest = qMax(longest, run);
        }
    }
    return longest;
}

}

// The cart tile's amounts and switches, the surprise dialog and its sharing.
class TestCartViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<CartFixture> f;

    // Each call builds a new tile from the product as it stands now, so a test edits the product
    // before calling this. The default css is the 390-wide phone layout. The tile is parented to
    // the fixture window's base, so resetting f deletes it.
    CartListTile* tileOf(const QString& id, RestaurantMenuItemCartCss css = RestaurantMenu::cartCss(390))
    {
        auto* tile = new CartListTile(CartFixture::product(id), css);
        tile->setParent(f->window->base);
        // On the dark of the cart sheet that lists it.
        Styles::setGround(f->window->base, Styles::dark);
        return tile;
    }

private Q_SLOTS:
    // QCoro::waitFor blocks until the translation tables load, once for the whole class.
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }

    // Runs after every test function and data row, so no window, tile or surprise URL carries over
    // to the next one.
    void cleanup()
    {
        f.reset();
        BuildSettings::instance().surpriseImageUrl.clear();
    }

    void amounts_data()
    {
        QTest::addColumn<int>("pieces");
        QTest::addColumn<int>("free");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("discounted");
        QTest::addColumn<QString>("crossed");
        QTest::addColumn<QString>("amount");
        // Three pieces with two free at 10,000 each: the crossed amount shows the full 3 × 10,000
        // = 30,000₮, while the amount charges only the one paid piece.
        QTest::newRow("two of three free") << 3 << 2 << 10000.0 << 10000.0 << "30,000₮" << "10,000";
        // More free pieces than pieces ordered gives an amount of 0, not a negative one.
        QTest::newRow("more free than pieces") << 1 << 2 << 10000.0 << 10000.0 << "10,000₮" << "0";
        // With no bonus, no crossed amount is built, and the discounted price is charged: 2 ×
        // 9,000 = 18,000.
        QTest::newRow("discounted, no bonus") << 2 << 0 << 10000.0 << 9000.0 << "<none>" << "18,000";
    }

    void amounts()
    {
        f = std::make_unique<CartFixture>();
        QFETCH(int, pieces);
        CartFixture::add(QStringLiteral("p1"), pieces);
        RestaurantMenuItem& product = CartFixture::product(QStringLiteral("p1"));
        QFETCH(int, free);
        QFETCH(double, price);
        QFETCH(double, discounted);
        // These edits go through the reference into the product store, and they happen before
        // tileOf so the tile is built with them.
        product.bonusQty = free;
        product.price = price;
        product.discountedPrice = discounted;
        CartListTile* tile = tileOf(QStringLiteral("p1"));
        QTEST(tileText(tile, "crossedAmount"), "crossed");
        QTEST(tileText(tile, "amount"), "amount");
        QCOMPARE(tileText(tile, "currency"), QStringLiteral("₮"));
        QCOMPARE(tileText(tile, "qty"), QString::number(pieces));
        // The accent colour on the amount is checked only on rows that have free pieces.
        if (free > 0)
            QCOMPARE(tile->findChild<MyText*>(QStringLiteral("amount"))->style().color, Styles::accentOnDark);
    }

    void crossedAmountIsStruck_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::newRow("phone") << 390;
        QTest::newRow("kiosk") << 1280;
    }

    // Ten burgers, one free: the tile's full amount has a row of ink across
    // the text, which the same text drawn without the line lacks.
    void crossedAmountIsStruck()
    {
        f = std::make_unique<CartFixture>();
        CartFixture::add(QStringLiteral("p1"), 10);
        CartFixture::product(QStringLiteral("p1")).bonusQty = 1;
        QFETCH(int, screenWidth);
        // The navigator takes the screen width, and the tile gets one column's share of it, so the
        // strike is checked at both layouts.
        f->window->navigator->resize(screenWidth, 800);
        const RestaurantMenuItemCartCss css = RestaurantMenu::cartCss(screenWidth);
        CartListTile* tile = tileOf(QStringLiteral("p1"), css);
        tile->resize(screenWidth / css.columns, tile->height());
        tile->show();
        // Waits for the tile to stop changing before grabbing, so the captured pixels are the
        // settled drawing.
        KitWindow::awaitStill(tile);
        auto* crossed = tile->findChild<MyText*>(QStringLiteral("crossedAmount"));
        QVERIFY(crossed && crossed->isVisible());
        // The label's origin is mapped into tile coordinates so the crop of the tile's grab covers
        // exactly the crossed label.
        const QRect area(crossed->mapTo(tile, QPoint()), crossed->rect().size());
        const QImage shown = tile->grab().toImage().copy(area);
        TextStyle plainStyle = crossed->style();
        plainStyle.decoration = TextDecoration::none;
        // A control label with the same text, style and size but no decoration shows how much ink
        // the digits alone produce.
        MyText plain(crossed->text(), plainStyle);
        plain.resize(area.size());
        const QImage drawn = plain.grab().toImage();
        const int textWidth = crossed->sizeHint().width();
        // The strike must span at least 90% of the text's preferred width; with a 100-pixel text
        // that means a run of 90 or more.
        QVERIFY2(longestInkedRow(shown) >= textWidth * 9 / 10, qPrintable(QString::number(longestInkedRow(shown))));
        QVERIFY2(longestInkedRow(drawn) < textWidth / 2, qPrintable(QString::number(longestInkedRow(drawn))));
    }

    // A take-away product of 3 pieces, 1 package per 2, at 500 a package.
    void packages()
    {
        f = std::make_unique<CartFixture>();
        CartFixture::add(QStringLiteral("p1"), 3);
        RestaurantMenuItem& product = CartFixture::product(QStringLiteral("p1"));
        // One package per two pieces. Three pieces need 2 packages, which is what the take-away
        // tile shows on the packageCount check below.
        product.packageQty = 1;
        product.packageInQty = 2;
        DataProvider::instance().restaurantMenu.findPackage(QStringLiteral("pk1"))->price = 500.0;
        CartListTile* plain = tileOf(QStringLiteral("p1"));
        // Before switching to take-away, the tile shows no package count.
        QCOMPARE(tileText(plain, "packageCount"), QStringLiteral("<none>"));
        DataProvider::instance().changeToTake(QStringLiteral("p1"));
        // A new tile is needed because the earlier one was built before the switch.
        CartListTile* taken = tileOf(QStringLiteral("p1"));
        QCOMPARE(tileText(taken, "plusPackage"), QStringLiteral("+"));
        QCOMPARE(tileText(taken, "packageCount"), QStringLiteral("2"));
        QCOMPARE(tileText(taken, "packagePrice"), QStringLiteral("x500₮"));
        QCOMPARE(tileText(taken, "packageLabel"), Lang::get(QStringLiteral("package")).toLower());
    }

    void takeAwaySwitch_data()
    {
        QTest::addColumn<OrderType>("type");
        QTest::addColumn<bool>("shown");
        QTest::newRow("restaurant") << OrderType::restaurant << true;
        QTest::newRow("pickup") << OrderType::pickup << false;
        QTest::newRow("vip") << OrderType::vip << false;
    }

    // Only a restaurant order has the switch; it flips the product, not its line.
    void takeAwaySwitch()
    {
        QFETCH(OrderType, type);
        f = std::make_unique<CartFixture>(type);
        CartFixture::add(QStringLiteral("p2"), 1);
        CartListTile* tile = tileOf(QStringLiteral("p2"));
        auto* toTake = tile->findChild<Button*>(QStringLiteral("to_take"));
        // The presence of the button is compared to the row's expectation. Pickup and vip rows
        // stop here, since there is no button to tap.
        QTEST(toTake != nullptr, "shown");
        if (!toTake)
            return;
        const bool before = CartFixture::product(QStringLiteral("p2")).toTake;
        tile->show();
        // Readers hear whether the switch is on, before and after the tap.
        const auto isOn = [this] {
            // A new tile is built on each query so its accessible state reflects the product's
            // current toTake, not the first tile's.
            QWidget* shown = tileOf(QStringLiteral("p2"))->findChild<Button*>(QStringLiteral("to_take"));
            const QAccessible::State state = QAccessible::queryAccessibleInterface(shown)->state();
            // A button that is not checkable yields nullopt, which fails both comparisons below.
            return state.checkable ? std::optional<bool>(state.checked) : std::nullopt;
        };
        QCOMPARE(isOn(), std::optional<bool>(before));
        f->window->tap(toTake);
        // The tap flips the product's toTake while the first sale line keeps the old value.
        QCOMPARE(CartFixture::product(QStringLiteral("p2")).toTake, !before);
        QCOMPARE(DataProvider::instance().saleItems[0].toTake, std::optional<bool>(before));
        QCOMPARE(isOn(), std::optional<bool>(!before));
    }

    void ticketShape_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("dashes");
        QTest::addColumn<int>("tabs");
        QTest::newRow("400 wide") << 400 << 12 << 7;
        // Even a 20-wide ticket gets one dash and no tabs.
        QTest::newRow("20 wide") << 20 << 1 << 0;
        QTest::newRow("1280 wide") << 1280 << 44 << 25;
    }

    void ticketShape()
    {
        QFETCH(int, width);
        QTEST(SurpriseDialog::dashCount(width), "dashes");
        QTEST(SurpriseDialog::tabCount(width), "tabs");
    }

    void share_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("shared");
        QTest::newRow("picture") << "gift.jpg" << 200 << true << true;
        // An empty address falls back to the build's surprise picture URL.
        QTest::newRow("no address: the build's picture") << "" << 200 << true << true;
        // A picture body served with a 404 is still refused.
        QTest::newRow("error page with a picture") << "gift.jpg" << 404 << true << false;
        QTest::newRow("not a picture") << "gift.jpg" << 200 << false << false;
    }

    // Only a 2xx picture is shared, from a folder of the user's alone.
    void share()
    {
        f = std::make_unique<CartFixture>();
        RecordingShareSheet shareSheet;
        QFETCH(QString, address);
        QFETCH(int, status);
        QFETCH(bool, picture);
        FakeResponse reply;
        reply.status = status;
        reply.body = picture ? DemoCart::surprisePicture() : QByteArray("<html>no</html>");
        // The fake API serves gift.jpg with the row's status, and either the demo picture or an
        // HTML body.
        f->api.replace("GET", QStringLiteral("gift.jpg"), reply);
        // Points the build's picture at DemoCart::surprisePath, which the empty-address row
        // fetches.
        BuildSettings::instance().surpriseImageUrl = f->api.baseUrl() + DemoCart::surprisePath;
        // An empty address becomes a null URL rather than a path on the fake API.
        const QString url = address.isEmpty() ? QString() : f->api.baseUrl() + address;
        const ShareSheet::Outcome done = QCoro::waitFor(shareSurprise(url, QStringLiteral("Бэлгээ аваарай")));
        QFETCH(bool, shared);
        QCOMPARE(done, shared ? ShareSheet::Outcome::shared : ShareSheet::Outcome::failed);
        QCOMPARE(shareSheet.shares.size(), shared ? 1 : 0);
        if (!shared)
            return;
        const RecordingShareSheet::Share& made = shareSheet.shares[0];
        QCOMPARE(made.subject, QStringLiteral("Kelvaro restaurant"));
        QCOMPARE(made.text, QStringLiteral("Бэлгээ аваарай"));
        QVERIFY(made.path.endsWith(QStringLiteral("/image.jpg")));
        QCOMPARE(made.bytes, DemoCart::surprisePicture());
        // The folder holding the shared file must have no group or other read or write permission
        // bits.
        QCOMPARE(made.folderPermissions & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
        // Exactly one fetch went to whichever path was used, the row's or the build's.
        QCOMPARE(f->api.count(address.isEmpty() ? DemoCart::surprisePath : address), 1);
        // The shared file is gone once the share returns.
        QVERIFY(!QFile::exists(made.path));
    }

    // "Share" opens the kit's picker in the app's language: Save puts the
    // picture in the folder opened and copies the text, a second share takes
    // a free name, Cancel saves nothing, and a folder gone meanwhile says so;
    // the share after each works.
    void shareSavesWhereChosen()
    {
        f = std::make_unique<CartFixture>();
        // English is set so the picker's title and button labels can be compared to fixed strings.
        Lang::instance().setLanguage(QStringLiteral("en"));
        QTemporaryDir home;
        // HOME and XDG_CONFIG_HOME are pointed at a temporary directory so the picker opens there
        // and saves into it.
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
        // The guard restores the environment and the language even when a QVERIFY returns early.
        // isNull tells an unset XDG_CONFIG_HOME from an empty one.
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
            Lang::instance().setLanguage(QStringLiteral("mn"));
        });
        const QDir gifts(home.filePath(QStringLiteral("gifts")));
        QVERIFY(gifts.mkpath(QStringLiteral(".")));
        FakeResponse picture;
        picture.body = DemoCart::surprisePicture();
        f->api.replace("GET", QStringLiteral("gift.jpg"), picture);
        // The dialog task is kept but never awaited. The last check confirms that saving,
        // cancelling or failing never closed the dialog.
        QCoro::Task<void> shown = SurpriseDialog::show({ QStringLiteral("Келваро бургер 1 ширхэг бэлэг") }, f->api.baseUrl() + QStringLiteral("gift.jpg"),
            QStringLiteral("Бэлгээ аваарай"));
        QVERIFY(f->waitTop(QStringLiteral("SurpriseDialog")));
        f->tap(QStringLiteral("closedBox"));
        const auto openPicker = [&] {
            f->tap(QStringLiteral("share"));
            // Returns nullptr when the picker never reaches the top, so QVERIFY fails instead of
            // crashing on a null pointer.
            return f->waitTop(QStringLiteral("ImageFilePicker")) ? qobject_cast<ImageFilePicker*>(f->navigator()->topRoute()) : nullptr;
        };
        const auto saveInGifts = [&] {
            f->tap(QStringLiteral("gifts"));
            f->tap(QStringLiteral("save"));
            KitWindow::awaitStill(f->navigator());
        };

        ImageFilePicker* picker = openPicker();
        QVERIFY(picker);
        QCOMPARE(picker->folder(), QDir(home.path()).absolutePath());
        QCOMPARE(picker->findChild<MyText*>(QStringLiteral("title"))->text(), QStringLiteral("Save the picture"));
        QCOMPARE(picker->findChild<Button*>(QStringLiteral("save"))->title(), QStringLiteral("Save"));
        QCOMPARE(picker->findChild<Button*>(QStringLiteral("cancel"))->title(), QStringLiteral("Cancel"));
        QCOMPARE(f->render(QStringLiteral("surprise-save-en")), QStringList());
        // The clipboard is seeded first so the copy made by Save can be seen.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        saveInGifts();
        QCOMPARE(f->topName(), QStringLiteral("SurpriseDialog"));
        QFile saved(gifts.filePath(QStringLiteral("image.jpg")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), DemoCart::surprisePicture());
        // The clipboard receives the subject and the share text on two lines.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Kelvaro restaurant\nБэлгээ аваарай"));

        QVERIFY(openPicker());
        saveInGifts();
        // image.jpg already exists, so the second save takes image-2.jpg.
        QVERIFY(QFile::exists(gifts.filePath(QStringLiteral("image-2.jpg"))));

        QVERIFY(openPicker());
        f->tap(QStringLiteral("cancel"));
        KitWindow::awaitStill(f->navigator());
        QCOMPARE(f->topName(), QStringLiteral("SurpriseDialog"));
        // Still only two files, so Cancel wrote nothing.
        QCOMPARE(gifts.entryList(QDir::Files).size(), 2);

        QVERIFY(openPicker());
        f->tap(QStringLiteral("gifts"));
        // The folder is chosen first and then deleted before Save, so the save fails after
        // selection.
        QVERIFY(QDir(gifts).removeRecursively());
        f->tap(QStringLiteral("save"));
        QCOMPARE(AccountFixture::loadingMessage(), QStringLiteral("Could not share"));
        QTRY_VERIFY(f->find<MyText>(QStringLiteral("message")) && f->find<MyText>(QStringLiteral("message"))->isVisible());
        QCOMPARE(f->render(QStringLiteral("surprise-share-failed-en")), QStringList());
        // Escape dismisses the error, and the dialog is back on top.
        QTest::keyClick(f->navigator(), Qt::Key_Escape);
        KitWindow::awaitStill(f->navigator());
        QCOMPARE(f->topName(), QStringLiteral("SurpriseDialog"));
        QVERIFY(openPicker());
        f->tap(QStringLiteral("cancel"));
        KitWindow::awaitStill(f->navigator());
        QCOMPARE(f->topName(), QStringLiteral("SurpriseDialog"));
        QVERIFY(!shown.isReady());
    }

    // One data row per language the app offers.
    void rendersReadable_data() { addEveryLanguage(); }

    // Closed box, then the opened ticket with its confetti; closing asks first.
    void rendersReadable()
    {
        QFETCH(QString, language);
        f = std::make_unique<CartFixture>();
        Lang::instance().setLanguage(language);
        // A null URL, with two gift lines on the ticket.
        QCoro::Task<void> shown = SurpriseDialog::show({ QStringLiteral("Келваро бургер 1 ширхэг бэлэг"), QStringLiteral("Кофе 1 аяга") },
            QString(), QStringLiteral("Бэлэг"));
        QVERIFY(f->waitTop(QStringLiteral("SurpriseDialog")));
        auto* dialog = qobject_cast<SurpriseDialog*>(f->navigator()->topRoute());
        // The confetti is already running with 90 pieces as soon as the dialog is on top.
        QVERIFY(dialog->confetti()->isRunning());
        QCOMPARE(dialog->confetti()->pieceCount(), 90);
        QStringList faults = f->render(QStringLiteral("surprise-closed-%1").arg(language));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        f->window->tap(dialog->findChild<QWidget*>(QStringLiteral("closedBox")));
        QVERIFY(dialog->isOpened());
        // Fixing the confetti's elapsed time makes the opened render repeatable.
        dialog->confetti()->setElapsed(0.6);
        faults = f->render(QStringLiteral("surprise-opened-%1").arg(language));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // The tear line is one dash per dashCount at the 390 width.
        QCOMPARE(tileText(dialog, "tearLine"), QString(SurpriseDialog::dashCount(390), u'-'));
        f->tap(QStringLiteral("close"));
        QVERIFY(f->waitTop(QStringLiteral("MyAlertDialog")));
        // Answering "no" to the confirmation keeps the dialog open.
        f->tap(QStringLiteral("no"));
        QCOMPARE(f->topName(), QStringLiteral("SurpriseDialog"));
        f->tap(QStringLiteral("close"));
        QVERIFY(f->waitTop(QStringLiteral("MyAlertDialog")));
        f->tap(QStringLiteral("yes"));
        // Only "yes" lets the show task finish, allowed up to 3 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(shown.isReady(), 3000);
    }
};

KELVARO_TEST(TestCartViews)
#include "tst_cartViews.moc"
