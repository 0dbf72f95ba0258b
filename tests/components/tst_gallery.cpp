/*
 * Renders the kit's components and overlays in one language and hands each rendered page to a
 * visit callback with a name. showKitGallery builds four sheets of stacked views through
 * gallerySheet. It then opens each dialog or sheet on the fixture window's navigator, captures the
 * navigator and pops that overlay before opening the next, so each capture holds one overlay. The
 * coroutine tasks of those overlays are kept in locals and finished at the end. TestGallery
 * supplies a visit that saves every page as a PNG named after the page and language in a
 * kit-gallery folder, and runs the screen check on it.
 */
#include "fakes/screenCheck.h"
#include "backOffice/datePicker.h"
#include "backOffice/employeeDialog.h"
#include "components/animatedButton.h"
#include "components/backgroundStamp.h"
#include "components/button.h"
#include "components/copyRight.h"
#include "components/defaultTile.h"
#include "components/defaultTileGrouped.h"
#include "components/dialogButton.h"
#include "components/dialogs.h"
#include "components/imageActionSheet.h"
#include "components/imageFilePicker.h"
#include "components/languageAppBar.h"
#include "components/languageSheet.h"
#include "components/loginButtonWidget.h"
#include "components/logoWithNamed.h"
#include "components/modalAppBar.h"
#include "components/myIconButton.h"
#include "components/mySliverAppBar.h"
#include "components/myText.h"
#include "components/nextButton.h"
#include "components/nextButtonWidget.h"
#include "components/numberKeys.h"
#include "components/pageAppBar.h"
#include "components/passwordField.h"
#include "components/pinCodeFields.h"
#include "components/settingsRightSideListTile.h"
#include "components/settingsSideListTile.h"
#include "components/svgIcon.h"
#include "components/textFieldModal.h"
#include "components/tileTrailingText.h"
#include "components/timeOfDayPicker.h"
#include "components/toOrderButton.h"
#include "kitFixture.h"
#include "kitGallery.h"
#include "components/loading.h"
#include "testRegistry.h"
#include "widgets/cart/conusNumberDialog.h"
#include "widgets/modals/modalHeader.h"
#include "widgets/receipt/ebarimtDialog.h"
#include "widgets/receipt/memberSaleNoDialog.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>

// A column of views on the given background, shown as one page.
static void gallerySheet(const QString& name, const QColor& background, const QList<QWidget*>& views, const GalleryVisit& visit)
{
    // The board lives on the stack and the layout reparents every view into it, so all of them are
    // destroyed when this function returns; visit must be done with the widget before then.
    QWidget board;
    board.setAutoFillBackground(true);
    QPalette palette = board.palette();
    palette.setColor(QPalette::Window, background);
    board.setPalette(palette);
    auto* column = new QVBoxLayout(&board);
    column->setSpacing(12);
    for (QWidget* view : views)
        column->addWidget(view);
    const int width = 400;
    board.setFixedWidth(width);
    // heightForWidth gives -1 when the layout has no height-for-width, and qMax then falls back to
    // the size hint; otherwise it gives the height a 400 px width needs, so wrapping texts are not
    // clipped.
    board.resize(width, qMax(board.sizeHint().height(), board.heightForWidth(width)));
    board.show();
    // The guard lives until the end of the function, so it spans the settle and the visit that
    // follow.
    const ShownScreens::Guard checked(&board);
    // Settling after show and before visit lets the capture see the laid-out board.
    KitWindow::settle();
    visit(name, &board);
}

// Views on the ground the app shows them on, inside a darker sheet.
static QWidget* onGround(const QColor& ground, const QList<QWidget*>& views)
{
    // The caller gets the box unparented; the sheet's column takes it over when it adds it. The 8
    // px margins leave a strip of the ground colour around the views.
    auto* box = new QWidget;
    Styles::setGround(box, ground);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    for (QWidget* view : views)
        column->addWidget(view);
    return box;
}

static QWidget* galleryStamp()
{
    // The minimum height of 160 is the only size the stamp is given here.
    auto* stamp = new BackgroundStamp;
    stamp->setMinimumHeight(160);
    return stamp;
}

// The language is set before any view is built, so every text read during construction is in that
// language.
void showKitGallery(const QString& language, const GalleryVisit& visit)
{
    KitWindow window(400, 720);
    Lang::instance().setLanguage(language);
    // outlined starts as a copy of plain and adds a 1 px solid border and two icons, so the two
    // buttons differ only in those.
    ButtonOptions plain;
    plain.title = Lang::get(QStringLiteral("save"));
    ButtonOptions outlined = plain;
    outlined.borderStyle = BorderStyle::solid;
    outlined.borderWidth = 1;
    outlined.leadingIcon = Icons::language;
    outlined.trailingIcon = Icons::forward;
    // Controls with an inactive look appear twice, the second time with isActive false, so both
    // states land in the same capture.
    gallerySheet(QStringLiteral("buttons"), Styles::dark,
        {new Button([] {}, plain), new Button([] {}, outlined), new DialogButton([] {}, Lang::get(QStringLiteral("close"))),
            onGround(Qt::white, {new MyIconButton(Icons::close), new MyIconButton(Icons::close, IconButtonLook {.isActive = false})}),
            new NextButton([] {}, Lang::get(QStringLiteral("next"))), new NextButton([] {}, Lang::get(QStringLiteral("next")), NextButtonLook {.isActive = false}),
            new NextButtonWidget(Lang::get(QStringLiteral("add_new_payment_card")), [] {}),
            new ToOrderButton(Lang::get(QStringLiteral("to_order")), [] {}, 16, 16, 48, Styles::cream),
            new LoginButtonWidget(Lang::get(QStringLiteral("login")), [] {}, 16, 48, 16), new AnimatedButton([] {})},
        visit);

    // Only the outer corners are rounded, top on the first tile and bottom on the second, and the
    // first draws a divider, so the pair renders as one grouped block.
    DefaultTileOptions row;
    row.leadingIcon = Icons::person;
    row.titleKey = QStringLiteral("my_orders");
    row.corners = Corners::top(8);
    row.divider = true;
    DefaultTileOptions second;
    second.leadingType = LeadingType::image;
    second.image = QStringLiteral("ebarimt.png");
    second.titleKey = QStringLiteral("ebarimt_approve");
    second.trailing = new TileTrailingText(QStringLiteral("MN"));
    second.trailingWidth = 40;
    second.corners = Corners::bottom(8);
    gallerySheet(QStringLiteral("tiles"), Styles::dark,
        {new LanguageAppBar({new SvgIcon(QStringLiteral(":/assets/images/kelvaro_logo.svg"), false)}),
            new PageAppBar(Lang::get(QStringLiteral("settings")), PageAppBarOptions {.hint = Lang::get(QStringLiteral("language"))}),
            new DefaultTileGrouped({new DefaultTile(row), new DefaultTile(second)}, QMargins()), modalAppBar(Lang::get(QStringLiteral("change_password")), Lang::get(QStringLiteral("password_rule_info"))),
            new ModalHeader, new LogoWithNamed(QMargins(8, 8, 8, 8), Lang::get(QStringLiteral("login"))), new CopyRight,
            new MyText(QStringLiteral("Rubik: Захиалгын дугаар бүхий урт текст энд олон мөрөнд хуваагдах ба эцэст нь таслагдана"),
                TextStyle {.size = 16, .color = Styles::cream, .maxLines = 2})},
        visit);

    // Both date pickers get fixed dates and times, so the capture is the same on every run; the
    // second is given isMonth.
    gallerySheet(QStringLiteral("office"), Styles::officeGrey,
        {new MySliverAppBar(Lang::get(QStringLiteral("restaurant_menu")), MySliverAppBarOptions {.showBackButton = true, .trailing = new MyIconButton(Icons::menu)}),
            new DatePicker(QDateTime(QDate(2024, 3, 2), QTime(9, 0)), QDateTime(QDate(2024, 3, 1), QTime(0, 0)), nullptr),
            new DatePicker(QDateTime(QDate(2024, 3, 2), QTime(9, 0)), QDateTime(QDate(2024, 3, 1), QTime(0, 0)), nullptr, DatePickerOptions {.isMonth = true}),
            new SettingsRightSideListTile(QStringLiteral("Гурил"), QStringLiteral("кг"), QStringLiteral("12.5"), [] {}, false, Corners::top(8), true, true),
            new SettingsRightSideListTile(QStringLiteral("Сүү"), QStringLiteral("л"), QString(), [] {}, true, Corners::bottom(8), false, true),
            new SettingsSideListTile(Icons::person, Lang::get(QStringLiteral("settings")), [] {}, true, Corners::all(8), false, Styles::accent),
            galleryStamp()},
        visit);

    // Two digits are typed in so the capture shows a partly entered code.
    auto* pin = new PinCodeFields(PinCodeOptions {}, nullptr);
    pin->setText(QStringLiteral("12"));
    gallerySheet(QStringLiteral("fields"), Styles::dark,
        {new MyTextField(MyTextFieldOptions {.fontColor = Styles::cream, .hintText = Lang::get(QStringLiteral("your_name")), .labelText = Lang::get(QStringLiteral("user_name"))}),
            new PasswordField(Lang::get(QStringLiteral("password")), true, nullptr, 8, 8), pin,
            new NumberKeys({"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "backspace"}, [](const QString&) {}, [] {})},
        visit);

    // The whole navigator is captured rather than a sheet, since overlays are shown on it;
    // settling first lets the overlay that was just opened appear.
    auto overlay = [&](const QString& name) {
        KitWindow::settle();
        visit(name, window.navigator.get());
    };
    // Each overlay's task is kept in a local until the end, and pop after each capture closes that
    // overlay, so the next one opens alone.
    QCoro::Task<std::optional<QString>> yesNo = showYesNoDialog(Lang::get(QStringLiteral("logout")), Lang::get(QStringLiteral("answer_logout")));
    overlay(QStringLiteral("dialog-yes-no"));
    window.navigator->pop();
    QCoro::Task<std::optional<QString>> info = showInfoDialog(Lang::get(QStringLiteral("sorry")), Lang::get(QStringLiteral("coming_soon")));
    overlay(QStringLiteral("dialog-info"));
    window.navigator->pop();
    // Clearing the Loading singleton first gives the dialog its starting state; setData then
    // changes the same open dialog before a second capture under another name.
    Loading::instance().clear();
    QCoro::Task<void> loading = showLoadingDialog();
    overlay(QStringLiteral("dialog-loading"));
    Loading::instance().setData(QStringLiteral("Салбар олдсонгүй"));
    overlay(QStringLiteral("dialog-loading-error"));
    window.navigator->pop();
    QCoro::Task<std::optional<Employee>> picker = EmployeeDialog::pick(
        {Employee {QStringLiteral("1"), QString(), QStringLiteral("Болд"), QStringLiteral("Тогооч"), false},
            Employee {QStringLiteral("2"), QString(), QStringLiteral("Сараа"), QStringLiteral("Зөөгч"), true}});
    overlay(QStringLiteral("dialog-employee"));
    window.navigator->pop();
    QCoro::Task<std::optional<QString>> field = textFieldModal(Lang::get(QStringLiteral("your_email")), KeyboardType::email, Lang::get(QStringLiteral("user_email")));
    overlay(QStringLiteral("sheet-field"));
    window.navigator->pop();
    QCoro::Task<std::optional<QString>> source = ImageActionSheet::open();
    overlay(QStringLiteral("sheet-image-source"));
    window.navigator->pop();
    // The temporary folder holds one subfolder and an 8×8 picture, so the chooser has both kinds
    // of row to list; it stays alive until the function returns.
    QTemporaryDir pictures;
    QDir(pictures.path()).mkdir(QStringLiteral("demo"));
    QImage(8, 8, QImage::Format_RGB32).save(pictures.filePath(QStringLiteral("vip-table-qr.png")));
    QCoro::Task<std::optional<QString>> picture = ImageFilePicker::choose(pictures.path());
    overlay(QStringLiteral("dialog-picture-files"));
    window.navigator->pop();
    QCoro::Task<void> languages = languageModal();
    overlay(QStringLiteral("sheet-language"));
    window.navigator->pop();
    // The desktop's receipt dialog, on a desktop's window.
    window.navigator->resize(800, 720);
    auto* ebarimt = new EbarimtDialog;
    QCoro::Task<std::optional<QString>> ebarimtType = window.navigator->showDialog(ebarimt, false);
    // A segment and a key are chosen before the capture, so the dialog is shown in a chosen state
    // rather than its opening one.
    ebarimt->selectSegment(2);
    ebarimt->tapKey(QStringLiteral("у"));
    overlay(QStringLiteral("dialog-ebarimt"));
    window.navigator->pop();
    // The navigator returns to the 400 px phone width, so the remaining overlays are captured as
    // before.
    window.navigator->resize(400, 720);
    QCoro::Task<std::optional<QString>> conus = window.navigator->showDialog(new ConusNumberDialog(Branch {.conusStartNo = 1, .conusEndNo = 30}), false);
    overlay(QStringLiteral("dialog-conus-number"));
    window.navigator->pop();
    QCoro::Task<std::optional<MemberSale>> saleNo = MemberSaleNoDialog::open();
    overlay(QStringLiteral("dialog-order-number"));
    window.navigator->pop();
    // The picker opens at 11:05 with hours 11 to 21, so the starting time lies inside the offered
    // hours.
    QCoro::Task<bool> pickupTime = TimeOfDayPicker::open(TimeOfDayPickerOptions {.start = QTime(11, 5), .firstHour = 11, .lastHour = 21,
        .hoursLabel = Lang::get(QStringLiteral("hours")), .minutesLabel = Lang::get(QStringLiteral("minutes")),
        .cancelText = Lang::get(QStringLiteral("cancel")), .doneText = Lang::get(QStringLiteral("done")), .onTime = {}, .onDateTime = {}});
    overlay(QStringLiteral("dialog-time-of-day"));
    window.navigator->pop();
    // pickupTime is awaited with waitFor and the others through finish; by now every overlay has
    // been popped, so each task is run to its end only after its route is closed.
    QCoro::waitFor(pickupTime);
    finish(ebarimtType);
    finish(conus);
    finish(saleNo);
    finish(yesNo);
    finish(info);
    finish(picker);
    finish(field);
    finish(languages);
    finish(source);
}

// Renders every kit component offscreen, in Mongolian and in English, to
// PNG files under the build folder's kit-gallery/, each passing the screen check.
class TestGallery : public QObject
{
    Q_OBJECT

    QDir out;

    // Waits until the page is still, writes it as name-language.png (for example buttons-en.png
    // for the buttons sheet in English), then runs the screen check on the page's window under the
    // same name.
    void save(QWidget* widget, const QString& name)
    {
        // The boxes' grow animations end first.
        KitWindow::awaitStill(widget);
        const QString file = out.filePath(name + u'-' + Utils::language + QStringLiteral(".png"));
        QVERIFY2(widget->grab().save(file), qPrintable(file));
        ScreenCheck::verify(widget->window(), out, name);
    }

private Q_SLOTS:
    // The output folder is kit-gallery next to the test binary's folder; mkpath with "." creates
    // it and any missing parents, and fails the run if it cannot.
    void initTestCase()
    {
        out = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../kit-gallery"));
        QVERIFY(out.mkpath(QStringLiteral(".")));
    }

    // Puts Mongolian back, so tests after this class do not inherit the last gallery language.
    void cleanupTestCase() { Lang::instance().setLanguage(QStringLiteral("mn")); }

    // One data row per gallery language.
    void gallery_data() { addGalleryLanguages(); }

    // Each row renders the whole gallery once. A buttons PNG over 1000 bytes is taken as a sign
    // that the page was drawn and written.
    void gallery()
    {
        QFETCH(QString, language);
        showKitGallery(language, [this](const QString& name, QWidget* page) { save(page, name); });
        QVERIFY(QFileInfo(out.filePath(QStringLiteral("buttons-%1.png").arg(language))).size() > 1000);
    }
};

KELVARO_TEST(TestGallery)
#include "tst_gallery.moc"
