/*
 * Drives the PIN entry through a real window. PinForm pushes a page holding the PIN boxes and a
 * second line edit onto the navigator, lets it settle and focuses the PIN's editor. Each test
 * types into that editor or sets text directly, then checks three things: which codes reached the
 * callback, what the four boxes show, and which box is highlighted. Together the tests require
 * that a code is reported only when it reaches full length, that a character past the length
 * clears every box, and that when focus comes back, editing resumes at the end.
 */
#include "components/pinCodeFields.h"
#include "kitFixture.h"
#include "testRegistry.h"

#include <QLineEdit>

// A form with the PIN boxes and one other field to move the focus to.
struct PinForm
{
    KitWindow window;
    QWidget* page = new QWidget;
    PinCodeFields* pin = nullptr;
    QLineEdit* other = nullptr;
    // Every code the callback receives, in order, so tests can check both how many reports there
    // were and their values.
    QStringList reported;
    std::optional<QCoro::Task<Navigator::Result>> pushed;

    PinForm()
    {
        // Default options are used; the tests' four-entry shown() lists show that they give four
        // boxes.
        pin = new PinCodeFields(PinCodeOptions {}, [this](const QString& code) { reported.append(code); }, page);
        pin->setGeometry(0, 0, 300, 80);
        other = new QLineEdit(page);
        other->move(0, 120);
        other->setAccessibleName(QStringLiteral("Нэр"));
        pushed.emplace(window.navigator->push(page));
        // Focus is set only once the pushed page has settled, so every test starts with the editor
        // focused.
        KitWindow::settle();
        pin->editor()->setFocus();
    }

    void type(const QString& text) { QTest::keyClicks(pin->editor(), text); }
};

class TestPinCodeFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reportsOnceTheCodeIsComplete()
    {
        PinForm form;
        form.type(QStringLiteral("123"));
        QVERIFY(form.reported.isEmpty());
        // After three characters, both the index and the highlight are on the fourth box, index 3.
        QCOMPARE(form.pin->currentIndex(), 3);
        QCOMPARE(form.pin->activeBox(), 3);
        form.type(QStringLiteral("4"));
        QCOMPARE(form.reported, QStringList {QStringLiteral("1234")});
        QCOMPARE(form.pin->shown(), (QStringList {"1", "2", "3", "4"}));
        // Once the code is complete, the highlight stays on the last box instead of moving past
        // it.
        QCOMPARE(form.pin->activeBox(), 3);
        form.pin->editor()->setCursorPosition(1);
        // Setting the same complete text again, with the cursor moved, must not report a second
        // time.
        form.pin->setText(form.pin->text());
        QCOMPARE(form.reported.size(), 1);
        QTest::keyClick(form.pin->editor(), Qt::Key_End);
        // Removing the last digit leaves the code short, so nothing is reported; typing 5 then
        // completes and reports 1235.
        QTest::keyClick(form.pin->editor(), Qt::Key_Backspace);
        QVERIFY(form.reported.size() == 1);
        form.type(QStringLiteral("5"));
        QCOMPARE(form.reported, (QStringList {"1234", "1235"}));
    }

    void aCharacterPastTheLengthEmptiesEveryBox_data()
    {
        QTest::addColumn<bool>("pasted");
        QTest::newRow("typed") << false;
        QTest::newRow("pasted") << true;
    }

    void aCharacterPastTheLengthEmptiesEveryBox()
    {
        QFETCH(bool, pasted);
        PinForm form;
        if (pasted) {
            // Both paths give a fifth character: pasted in one insert, or typed after four.
            form.pin->editor()->insert(QStringLiteral("12345"));
        } else {
            form.type(QStringLiteral("1234"));
            // The report of 1234 is dropped here, so the check below covers only what happens
            // after the overflow.
            form.reported.clear();
            form.type(QStringLiteral("5"));
        }
        QVERIFY(form.reported.isEmpty());
        QCOMPARE(form.pin->text(), QString());
        QCOMPARE(form.pin->shown(), (QStringList {"", "", "", ""}));
        QCOMPARE(form.pin->currentIndex(), 0);
    }

    void codeSetByTheFormIsShownAndReported()
    {
        PinForm form;
        // Text set by the form fills the leading boxes; a short code is not reported, but a full
        // one is reported just as typing would.
        form.pin->setText(QStringLiteral("98"));
        QCOMPARE(form.pin->shown(), (QStringList {"9", "8", "", ""}));
        QVERIFY(form.reported.isEmpty());
        form.pin->setText(QStringLiteral("9876"));
        QCOMPARE(form.reported, QStringList {QStringLiteral("9876")});
    }

    void nonDigitsAreAccepted()
    {
        PinForm form;
        // Letters are kept and reported as typed; nothing filters to digits.
        form.type(QStringLiteral("a1b2"));
        QCOMPARE(form.reported, QStringList {QStringLiteral("a1b2")});
    }

    void focusBackEditsFromTheEnd_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("tap on the boxes") << false;
        QTest::newRow("shift-tab from the next field") << true;
    }

    // However the focus comes back after a refused code, nothing is
    // selected: a backspace takes the last digit, and the digit typed again
    // reports the new code.
    void focusBackEditsFromTheEnd()
    {
        QFETCH(bool, byKeys);
        PinForm form;
        form.type(QStringLiteral("1234"));
        // The click on the other field takes the focus away from the complete code.
        QTest::mouseClick(form.other, Qt::LeftButton);
        QVERIFY(form.other->hasFocus());
        if (byKeys)
            QTest::keyClick(form.other, Qt::Key_Backtab);
        else
            QTest::mouseClick(form.pin, Qt::LeftButton, {}, form.pin->boxRect(1).center());
        QVERIFY(form.pin->editor()->hasFocus());
        QTest::keyClick(form.pin->editor(), Qt::Key_Backspace);
        QCOMPARE(form.pin->shown(), (QStringList {"1", "2", "3", ""}));
        form.type(QStringLiteral("5"));
        QCOMPARE(form.reported, (QStringList {"1234", "1235"}));
    }

    void highlightNeedsTheFocusAndATapBringsItBack()
    {
        PinForm form;
        form.type(QStringLiteral("1"));
        form.other->setFocus();
        // With the focus elsewhere, no box is highlighted.
        QCOMPARE(form.pin->activeBox(), -1);
        // With one character typed, a tap on the third box highlights box 1, the first empty one.
        QTest::mouseClick(form.pin, Qt::LeftButton, {}, form.pin->boxRect(2).center());
        QVERIFY(form.pin->editor()->hasFocus());
        QCOMPARE(form.pin->activeBox(), 1);
        QTest::mouseClick(form.pin, Qt::LeftButton, {}, form.pin->boxRect(0).center());
        QVERIFY(form.pin->editor()->hasFocus());
    }
};

KELVARO_TEST(TestPinCodeFields)
#include "tst_pinCodeFields.moc"
