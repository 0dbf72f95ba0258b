/*
 * Tests the text entry pieces: the sheet opened by textFieldModal, the number keypad, the password
 * and secure fields, the floating label, and field colours under a dark application palette.
 * Sheets are read from the navigator's top route through openSheet. Widgets built on their own are
 * shown under a ShownScreens::Guard on a chosen ground. cleanup sets the platform back to Linux
 * after every test, because some tests switch to phone or desktop.
 */
#include "components/button.h"
#include "components/myText.h"
#include "components/myTextField.h"
#include "components/nextButton.h"
#include "components/numberKeys.h"
#include "components/passwordField.h"
#include "components/textFieldModal.h"
#include "kitFixture.h"
#include "platform/platform.h"
#include "testRegistry.h"

static TextFieldSheet* openSheet(const KitWindow& window)
{
    // qobject_cast gives nullptr when the top route is not a TextFieldSheet, which the caller's
    // QVERIFY catches.
    return qobject_cast<TextFieldSheet*>(window.navigator->topRoute());
}

class TestFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Platform::set(PlatformKind::linux); }

    void saveFollowsTheText()
    {
        KitWindow window;
        QCoro::Task<std::optional<QString>> edit = textFieldModal(QStringLiteral("Таны нэр"), KeyboardType::text, QStringLiteral("Нэр"));
        TextFieldSheet* sheet = openSheet(window);
        QVERIFY(sheet);
        // Save is inactive on empty text, becomes active after typing, and turns inactive again
        // after the clear button.
        QVERIFY(!sheet->saveButton()->isActive());
        QCOMPARE(sheet->saveButton()->title(), QStringLiteral("ХАДГАЛАХ"));
        QTest::keyClicks(sheet->field()->editor(), QStringLiteral("B"));
        QVERIFY(sheet->saveButton()->isActive());
        window.tap(sheet->field()->findChild<Button*>(QStringLiteral("clear")));
        QCOMPARE(sheet->field()->text(), QString());
        QVERIFY(!sheet->saveButton()->isActive());
        window.tap(sheet->saveButton());
        // Tapping the inactive save button leaves the sheet open.
        QCOMPARE(window.navigator->overlayCount(), 1);
        QTest::keyClicks(sheet->field()->editor(), QStringLiteral("  "));
        window.tap(sheet->saveButton());
        // Two spaces make save active, and the text comes back untrimmed.
        QCOMPARE(finish(edit), std::optional<QString>(QStringLiteral("  ")));
    }

    void startingTextEnablesSaveAndTapOutsideGivesNothing()
    {
        KitWindow window;
        TextFieldModalOptions options;
        options.text = QStringLiteral("bat@mail.mn");
        options.subTitle = QStringLiteral("И-мэйл хаягаа оруулна уу");
        QCoro::Task<std::optional<QString>> edit = textFieldModal(QString(), KeyboardType::email, QStringLiteral("И-мэйл"), options);
        TextFieldSheet* sheet = openSheet(window);
        QVERIFY(sheet->saveButton()->isActive());
        // The field takes the label argument as its object name; with starting text, save is
        // active at once.
        QCOMPARE(sheet->field()->objectName(), QStringLiteral("И-мэйл"));
        QTest::keyClicks(sheet->field()->editor(), QStringLiteral("x"));
        window.tapAt(QPoint(5, 5));
        // The typed change is dropped by a tap outside, which gives no result.
        QCOMPARE(finish(edit), std::optional<QString>());
    }

    void numberKeysCellsAndLabels_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("cell");
        // Cell width depends on platform and key count: 60 and 46 on a phone for 20 and 21 keys,
        // and 100 and 80 on a desktop.
        QTest::newRow("phone, 20 keys") << int(PlatformKind::android) << 20 << 60;
        QTest::newRow("phone, 21 keys") << int(PlatformKind::android) << 21 << 46;
        QTest::newRow("desktop, 20 keys") << int(PlatformKind::windows) << 20 << 100;
        QTest::newRow("desktop, 21 keys") << int(PlatformKind::windows) << 21 << 80;
    }

    void numberKeysCellsAndLabels()
    {
        QFETCH(int, platform);
        QFETCH(int, count);
        Platform::set(PlatformKind(platform));
        QStringList labels;
        // Builds count minus 2 digit labels followed by "a" and "backspace"; 20 keys means 18
        // digits.
        for (int i = 0; i < count - 2; ++i)
            labels.append(QString::number(i));
        labels << QStringLiteral("a") << QStringLiteral("backspace");
        QStringList pressed;
        int backspaces = 0;
        NumberKeys keys(labels, [&](const QString& label) { pressed.append(label); }, [&] { ++backspaces; });
        keys.show();
        const ShownScreens::Guard checked(&keys);
        // On the dark of the PIN sheet that holds it.
        Styles::setGround(&keys, Styles::dark);
        auto* a = keys.findChild<Button*>(QStringLiteral("a"));
        QTEST(a->width(), "cell");
        // The "a" key shows a capital title, but the press callback still receives the lower-case
        // label. Backspace goes to its own callback, not to the press callback.
        QCOMPARE(a->title(), QStringLiteral("A"));
        QTest::mouseClick(a, Qt::LeftButton);
        QTest::mouseClick(keys.findChild<Button*>(QStringLiteral("backspace")), Qt::LeftButton);
        QCOMPARE(pressed, QStringList {QStringLiteral("a")});
        QCOMPARE(backspaces, 1);
    }

    void passwordEyeAsksForTheOtherState_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("hidden") << true;
        QTest::newRow("shown") << false;
    }

    void passwordEyeAsksForTheOtherState()
    {
        QFETCH(bool, hidden);
        std::optional<bool> asked;
        PasswordField field(QStringLiteral("Нууц үг"), hidden, [&](bool value) { asked = value; }, 8, 0);
        field.resize(320, 56);
        field.show();
        const ShownScreens::Guard checked(&field);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&field, Qt::white);
        // A hidden field echoes as a password and shows the visibilityOff icon; a tap on the eye
        // asks for the opposite state and does not set it.
        QCOMPARE(field.editor()->echoMode(), hidden ? QLineEdit::Password : QLineEdit::Normal);
        QCOMPARE(field.eye()->leadingView()->icon(), hidden ? Icons::visibilityOff : Icons::visibility);
        QTest::mouseClick(field.eye(), Qt::LeftButton);
        QCOMPARE(asked, std::optional<bool>(!hidden));
    }

    void secureFieldHidesTheTextAndPredictions()
    {
        MyTextFieldOptions options;
        // A secure field uses password echo and asks input methods for no predictions and
        // sensitive data.
        options.secureTxt = true;
        MyTextField field(options);
        QCOMPARE(field.editor()->echoMode(), QLineEdit::Password);
        QVERIFY(field.editor()->inputMethodHints() & Qt::ImhNoPredictiveText);
        QVERIFY(field.editor()->inputMethodHints() & Qt::ImhSensitiveData);
    }

    void labelFloatsWhenFocusedOrFilled()
    {
        KitWindow window;
        auto* page = new QWidget;
        MyTextFieldOptions options;
        options.labelText = QStringLiteral("Нэр");
        options.hintText = QStringLiteral("Таны нэр");
        auto* field = new MyTextField(options, page);
        field->setGeometry(10, 10, 300, 60);
        // A second editor on the same page takes focus away from the field.
        auto* other = new QLineEdit(page);
        other->move(10, 100);
        QCoro::Task<Navigator::Result> pushed = window.navigator->push(page);
        KitWindow::settle();
        other->setFocus();
        // Unfocused and empty, the label does not float and stands in as the placeholder; on focus
        // it floats and the hint takes its place.
        QVERIFY(!field->labelFloats());
        QCOMPARE(field->editor()->placeholderText(), QStringLiteral("Нэр"));
        field->editor()->setFocus();
        QVERIFY(field->labelFloats());
        QCOMPARE(field->editor()->placeholderText(), QStringLiteral("Таны нэр"));
        window.navigator->pop();
        finish(pushed);
    }

    // The app's theme has a dark base: a field still shows its own ground,
    // and what is typed shows on it in the field's colour.
    void typedTextShowsOnTheFieldsGroundUnderADarkTheme()
    {
        // Base and Text are both set to dark, so the field has to paint its own fill and font
        // colour. The palette is restored right after the grab, before any check can fail and
        // leave it dark.
        const QPalette before = QApplication::palette();
        QPalette dark = before;
        dark.setColor(QPalette::Base, Styles::dark);
        dark.setColor(QPalette::Text, Styles::dark);
        QApplication::setPalette(dark);
        KitWindow window;
        auto* page = new QWidget;
        MyTextFieldOptions options;
        options.filled = true;
        options.fillColor = Styles::cream;
        options.fontColor = Styles::dark;
        auto* field = new MyTextField(options, page);
        field->setGeometry(10, 10, 300, 60);
        QCoro::Task<Navigator::Result> pushed = window.navigator->push(page);
        KitWindow::settle();
        field->editor()->setFocus();
        QTest::keyClicks(field->editor(), QStringLiteral("8888"));
        // No blinking cursor in the picture.
        field->editor()->clearFocus();
        const QImage shown = field->grab().toImage();
        QApplication::setPalette(before);
        const QRect edit = field->editor()->geometry();
        // Four pixels inside the editor's right edge, at mid-height, nothing is typed, so the
        // cream fill must show there.
        QCOMPARE(shown.pixelColor(edit.right() - 4, edit.center().y()), Styles::cream);
        // The darkest ink of the typed text is the field's colour.
        int darkest = 255;
        // Scans the left half of the editor, where "8888" lies, for the darkest grey; it must be
        // within 12 of the grey of Styles::dark.
        for (int x = edit.left(); x < edit.left() + edit.width() / 2; ++x)
            for (int y = edit.top(); y <= edit.bottom(); ++y)
                darkest = qMin(darkest, qGray(shown.pixel(x, y)));
        QVERIFY2(qAbs(darkest - qGray(Styles::dark.rgb())) < 12, qPrintable(QString::number(darkest)));
        QCOMPARE(field->editor()->palette().color(QPalette::Text), Styles::dark);
        window.navigator->pop();
        finish(pushed);
    }
};

KELVARO_TEST(TestFields)
#include "tst_fields.moc"
