/*
 * Tests the Profile page and the password sheet with the customer signed in before each test.
 * openProfile pushes the page and waits until the member's image points at the avatar downloaded
 * into the documents folder; cleanup deletes that file. Field edits go through a sheet that
 * answerFieldSheet fills and saves. Each edit is then checked in memory in DataProvider, in
 * storage through Member::get, and on the backend through Member::request or requestToken.
 * luminance and inkContrast measure whether typed text reads against its ground.
 */
#include "components/myTextField.h"
#include "components/nextButton.h"
#include "components/textFieldModal.h"
#include "fakes/recordingImagePicker.h"
#include "settings/profile.h"
#include "settings/profilePasswordModal.h"
#include "testRegistry.h"
#include "widgets/accountFixture.h"

#include <QDir>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <QFile>
#include <QImage>
#include <QStandardPaths>

// Relative luminance: each channel at or below 0.03928 is divided by 12.92, and larger ones go
// through the 2.4 power curve. The channels are then weighted 0.2126, 0.7152 and 0.0722, so white
// gives 1 and black 0.
static double luminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The strongest contrast of any colour of picture against its commonest one.
static double inkContrast(const QImage& picture)
{
    // Counts every pixel's colour; the most frequent one below is taken as the ground.
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    // On a tie, max_element keeps the first maximum in hash order, which is unspecified.
    const QRgb ground = std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) { return a.second < b.second; })->first;
    const double under = luminance(QColor(ground));
    // Starts at 1, a colour's ratio to itself, so a one-colour picture returns 1.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double over = luminance(QColor(it.key()));
        // Contrast ratio is (lighter + 0.05) / (darker + 0.05); white on black gives 1.05 / 0.05 =
        // 21.
        best = qMax(best, (qMax(over, under) + 0.05) / (qMin(over, under) + 0.05));
    }
    return best;
}

// The profile page against the demo backend, signed in as the customer
// 99112233 with the login saved.
class TestProfile : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountFixture> f;

    static QString downloadedAvatar()
    {
        // The avatar's path is the member id inside the writable documents folder, so it changes
        // with the signed-in member.
        return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(DataProvider::instance().member.id);
    }

    Profile* openProfile()
    {
        auto* profile = new Profile;
        QCoro::Task<Navigator::Result> page = f->navigator()->push(profile);
        Q_UNUSED(page);
        // The avatar is downloaded beside the documents, named after the member.
        const bool downloaded = QTest::qWaitFor([] { return DataProvider::instance().member.image == downloadedAvatar(); });
        Q_UNUSED(downloaded);
        KitWindow::settle();
        return profile;
    }

    // Types text into the open field sheet and saves it.
    void answerFieldSheet(const QString& text)
    {
        // Takes the first QLineEdit under the top route, which must be the field sheet the caller
        // just opened.
        auto* field = f->navigator()->topRoute()->findChild<QLineEdit*>();
        QVERIFY(field);
        AccountFixture::type(field, text);
        f->tap(QStringLiteral("save"));
    }

    QString pictureFile() const
    {
        // Writes a solid blue 64x48 PNG into the fixture's directory for the picker to hand back.
        const QString path = f->dir.filePath(QStringLiteral("picked.png"));
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(path);
        return path;
    }

    // Reads the member back from storage; a missing one compares as a default Member.
    static Member storedMember() { return QCoro::waitFor(Member::get()).value_or(Member()); }

private Q_SLOTS:
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }
    void init()
    {
        f = std::make_unique<AccountFixture>();
        f->signInCustomer();
    }
    void cleanup()
    {
        QFile::remove(downloadedAvatar());
        f.reset();
    }

    void nameSheetReadsAsTyped_data() { AccountFixture::addLanguageRows(); }

    // The name sheet from the profile's row: the name typed key by key
    // reads on the sheet's dark ground, and saving it keeps it.
    void nameSheetReadsAsTyped()
    {
        QFETCH(QString, language);
        AccountFixture::useLanguage(language);
        openProfile();
        f->tap(QStringLiteral("name"));
        // The sheet opens after the tap returns, so its presence is polled before it is used.
        QTRY_VERIFY(f->navigator()->findChild<TextFieldSheet*>());
        auto* sheet = f->navigator()->findChild<TextFieldSheet*>();
        QLineEdit* editor = sheet->field()->editor();
        editor->setFocus();
        // Select all and Backspace clear the prefilled name before typing.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        // Each character goes in as its own text-only key event, as typing would, rather than
        // being set in one go.
        for (const QChar key : QStringLiteral("Сараа"))
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(key), Qt::NoModifier);
        KitWindow::settle();
        const QImage shown = f->navigator()->grab().toImage();
        // The measured area starts at the editor's top-left in navigator coordinates and is as
        // wide as the typed text's advance, so it holds the glyphs and the ground under them.
        const QRect typed(editor->mapTo(f->navigator(), QPoint()), QSize(editor->fontMetrics().horizontalAdvance(editor->text()), editor->height()));
        // Requires a contrast of at least 3 and prints the measured value on failure.
        QVERIFY2(inkContrast(shown.copy(typed)) >= 3, qPrintable(QString::number(inkContrast(shown.copy(typed)))));
        AccountFixture::render(sheet, QStringLiteral("profile-name-sheet"));
        f->tap(QStringLiteral("save"));
        QTRY_COMPARE(DataProvider::instance().member.name, QStringLiteral("Сараа"));
        // Restores mn so a language row does not carry into later tests.
        AccountFixture::useLanguage(QStringLiteral("mn"));
    }

    // The page edits the app-wide member, so a new avatar and then a new
    // name both stay, in memory, in the store and on the backend.
    void avatarThenNameKeepBoth()
    {
        RecordingImagePicker picker;
        // The picker answers with the generated picture and records which sources it was asked
        // for.
        picker.picked = pictureFile();
        Profile* profile = openProfile();
        QCOMPARE(DataProvider::instance().member.image, downloadedAvatar());
        QVERIFY(!QImage(downloadedAvatar()).isNull());
        // The upload is started before the tap because it waits on the source choice that the tap
        // answers.
        QCoro::Task<void> upload = profile->onImageButtonPressed();
        KitWindow::settle();
        f->tap(QStringLiteral("choose_picture"));
        QCoro::waitFor(std::move(upload));
        QCOMPARE(picker.asked, QList<ImageSource> {ImageSource::gallery});
        const QString url = DataProvider::instance().member.imageUrl;
        // The new URL must point under /images/; the name edit below must keep it.
        QVERIFY2(url.contains(QLatin1String("/images/")), qPrintable(url));
        QVERIFY(!profile->isUploading());

        // The rename starts after the upload has finished. Both values are then compared in
        // memory, in storage and on the backend.
        QCoro::Task<void> rename = profile->editName();
        KitWindow::settle();
        answerFieldSheet(QStringLiteral("Saraa"));
        QCoro::waitFor(std::move(rename));
        const Member& member = DataProvider::instance().member;
        QCOMPARE(member.name, QStringLiteral("Saraa"));
        QCOMPARE(member.imageUrl, url);
        QCOMPARE(storedMember().name, QStringLiteral("Saraa"));
        QCOMPARE(storedMember().imageUrl, url);
        const std::optional<Member> served = QCoro::waitFor(Member::request()).dataToMember();
        QVERIFY(served);
        QCOMPARE(served->name, QStringLiteral("Saraa"));
        QCOMPARE(served->imageUrl, url);
        // Profile edits leave the saved password untouched.
        QCOMPARE(Member::getSavedPassword(), QStringLiteral("Demo1234"));
    }

    void uploadThatFailsKeepsTheOldAvatar_data()
    {
        QTest::addColumn<bool>("picked");
        QTest::addColumn<QByteArray>("reply");
        // Three failures: no picture picked, a refused reply, and an accepted reply without a URL.
        QTest::newRow("cancelled pick") << false << QByteArray();
        QTest::newRow("refused") << true << QByteArray(R"({"status":false,"message":"Алдаа","data":null})");
        QTest::newRow("no url") << true << QByteArray(R"({"status":true,"message":"","data":{}})");
    }

    void uploadThatFailsKeepsTheOldAvatar()
    {
        QFETCH(bool, picked);
        QFETCH(QByteArray, reply);
        RecordingImagePicker picker;
        if (picked)
            picker.picked = pictureFile();
        // The raw body of the member/image reply is replaced; the cancelled row leaves it empty
        // because no request is expected to matter.
        FakeResponse response;
        response.body = reply;
        f->api.replace("POST", QStringLiteral("member/image"), response);
        const QString url = DataProvider::instance().member.imageUrl;
        Profile* profile = openProfile();
        QCoro::Task<void> upload = profile->onImageButtonPressed();
        KitWindow::settle();
        f->tap(QStringLiteral("take_picture"));
        QCoro::waitFor(std::move(upload));
        QCOMPARE(picker.asked, QList<ImageSource> {ImageSource::camera});
        QCOMPARE(DataProvider::instance().member.imageUrl, url);
        // After any failure the local image path is empty while imageUrl keeps its earlier value.
        QCOMPARE(DataProvider::instance().member.image, QString());
        QVERIFY(!profile->isUploading());
    }

    // An edit the backend accepted reaches the member and the store even
    // when the page was closed meanwhile.
    void closedPageStillKeepsAnAcceptedEdit()
    {
        Profile* profile = openProfile();
        QCoro::Task<void> edit = profile->editMail();
        KitWindow::settle();
        answerFieldSheet(QStringLiteral("sara@example.mn"));
        // The page closes after the sheet is answered but before the edit task finishes, so the
        // save has to complete without the page.
        f->navigator()->closeRouteOf(profile);
        KitWindow::settle();
        QCoro::waitFor(std::move(edit));
        KitWindow::settle();
        QCOMPARE(DataProvider::instance().member.mail, QStringLiteral("sara@example.mn"));
        QCOMPARE(storedMember().mail, QStringLiteral("sara@example.mn"));
    }

    // Deleting forgets the saved login and the avatar file; a logout keeps both.
    void deletionForgetsTheLoginAndTheAvatar()
    {
        QFile avatar(downloadedAvatar());
        // Creates the avatar file with a few bytes so that its removal can be checked.
        QVERIFY(avatar.open(QIODevice::WriteOnly));
        avatar.write("png");
        avatar.close();
        Profile* profile = openProfile();
        QCoro::Task<void> removal = profile->deleteAccount();
        KitWindow::settle();
        // Confirms the deletion dialog.
        f->tap(QStringLiteral("yes"));
        QCoro::waitFor(std::move(removal));
        QTRY_VERIFY(f->navigator()->currentPage() != profile);
        // Afterwards the token, stored member, stored phone, saved password and avatar file are
        // all gone, and the old login is refused.
        QCOMPARE(Utils::token, QString());
        QVERIFY(AccountFixture::storedMember().isEmpty());
        QCOMPARE(AccountFixture::stored("phone"), QString());
        QCOMPARE(Member::getSavedPassword(), QString());
        QVERIFY(!QFile::exists(avatar.fileName()));
        QVERIFY(!QCoro::waitFor(Member::requestToken(QStringLiteral("99112233"), QStringLiteral("Demo1234"))).status);
    }

    void passwordButtonWakesForAValidRepeatedPassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("again");
        QTest::addColumn<bool>("active");
        // Only a password typed twice alike with a capital and a digit wakes the button; seven
        // characters fail even with both.
        QTest::newRow("valid, repeated") << "Sara2024x" << "Sara2024x" << true;
        QTest::newRow("valid, not repeated") << "Sara2024x" << "Sara2024y" << false;
        QTest::newRow("no digit") << "Saraaaaaa" << "Saraaaaaa" << false;
        QTest::newRow("no capital") << "sara2024x" << "sara2024x" << false;
        QTest::newRow("seven long") << "Sara202" << "Sara202" << false;
    }

    void passwordButtonWakesForAValidRepeatedPassword()
    {
        QFETCH(QString, password);
        QFETCH(QString, again);
        QFETCH(bool, active);
        QCoro::Task<void> sheet = profilePasswordModal();
        KitWindow::settle();
        auto* form = f->find<ProfilePasswordSheet>(QStringLiteral("profilePasswordModal"));
        QVERIFY(form);
        QVERIFY(form->isHidden());
        QVERIFY(!form->updateButton()->isActive());
        AccountFixture::type(form->newPassword()->editor(), password);
        AccountFixture::type(form->passwordAgain()->editor(), again);
        QCOMPARE(form->updateButton()->isActive(), active);
        // Tapping the second eye button switches all three fields to plain text, not only its own.
        f->window->tap(form->findChildren<QWidget*>(QStringLiteral("eye")).value(1));
        for (MyTextField* field : { form->oldPassword(), form->newPassword(), form->passwordAgain() })
            QCOMPARE(field->editor()->echoMode(), QLineEdit::Normal);
        // Popping the sheet lets its task end so that finish can await it.
        f->navigator()->pop();
        finish(sheet);
    }

    void passwordChangeStoresTheNewOne_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<bool>("remembered");
        QTest::addColumn<bool>("changed");
        QTest::newRow("right old password") << "Demo1234" << true << true;
        QTest::newRow("wrong old password") << "Wrong1234" << true << false;
        QTest::newRow("login not remembered") << "Demo1234" << false << true;
    }

    void passwordChangeStoresTheNewOne()
    {
        QFETCH(QString, old);
        QFETCH(bool, remembered);
        QFETCH(bool, changed);
        // Once the login is forgotten, nothing is saved after a change either.
        if (!remembered)
            Member::forgetSavedLogin();
        QCoro::Task<void> sheet = profilePasswordModal();
        KitWindow::settle();
        const QPointer<ProfilePasswordSheet> form = f->find<ProfilePasswordSheet>(QStringLiteral("profilePasswordModal"));
        AccountFixture::type(form->oldPassword()->editor(), old);
        AccountFixture::type(form->newPassword()->editor(), QStringLiteral("Sara2024x"));
        AccountFixture::type(form->passwordAgain()->editor(), QStringLiteral("Sara2024x"));
        // update waits on the reply box, so it is started before the tap that answers it.
        QCoro::Task<void> update = form->update();
        // The reply's box: its "За", or the error box's close button.
        const QString answer = changed ? QStringLiteral("За") : QStringLiteral("close");
        QTRY_VERIFY(f->find<QWidget>(answer) && f->find<QWidget>(answer)->isVisible());
        f->tap(answer);
        QCoro::waitFor(std::move(update));
        KitWindow::settle();
        // Saved password: none if the login was forgotten, the new one after a change, the old one
        // after a refusal.
        const QString saved = !remembered ? QString() : changed ? QStringLiteral("Sara2024x") : QStringLiteral("Demo1234");
        QCOMPARE(Member::getSavedPassword(), saved);
        // A successful change closes the sheet and nulls the QPointer. A refusal leaves the sheet
        // open for the manual pop below.
        QCOMPARE(form.isNull(), changed);
        if (!changed)
            f->navigator()->pop();
        finish(sheet);
        const QString working = changed ? QStringLiteral("Sara2024x") : QStringLiteral("Demo1234");
        // The backend takes the new password only when the change went through; otherwise the old
        // one still signs in.
        QVERIFY(QCoro::waitFor(Member::requestToken(QStringLiteral("99112233"), working)).status);
    }
};

KELVARO_TEST(TestProfile)
#include "tst_profile.moc"
