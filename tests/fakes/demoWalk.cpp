/*
 * Drives the app through QTest as a user would, on fake backends, and collects faults instead of
 * failing at once. Call start once, begin for each window, then tap, type and step through
 * screens, and finish with expectNoFaults. Each step waits for the window to settle and its
 * pictures to load. It then runs the screenshot check and the accessibility-tree check and
 * collects requests that no fake routed. Missing tap targets and leftover texts of the previous
 * language are recorded as faults too.
 */
#include "fakes/demoWalk.h"

#include "components/accessibleTree.h"
#include "components/imageBox.h"
#include "components/kitFixture.h"
#include "components/loadingDialog.h"
#include "components/myText.h"
#include "components/nextButton.h"
#include "components/passwordField.h"
#include "fakes/languageLeftovers.h"
#include "fakes/screenCheck.h"
#include "widgets/login/login.h"
#include "widgets/login/loginForm.h"
#include "widgets/login/signIn.h"

#include <QCoreApplication>
#include <algorithm>

bool DemoWalk::start(QByteArrayView mode)
{
    m_folder.setPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../demo-walks"));
    // The stack starts only when the screenshot folder could be made.
    return m_folder.mkpath(QStringLiteral(".")) && m_stack.start(mode);
}

void DemoWalk::begin(QWidget* window, Navigator* navigator)
{
    m_window = window;
    m_navigator = navigator;
    // Faults are reset, but m_unroutedSeen is not, so requests already reported are not reported
    // again.
    m_faults.clear();
}

QWidget* DemoWalk::shown(const QString& name, int ms) const
{
    QWidget* target = nullptr;
    // A match by the route's own name needs no visibility, while a child must be visible. The last
    // visible child in findChildren order wins, and nullptr means nothing matched within ms.
    static_cast<void>(QTest::qWaitFor([&] {
        QWidget* route = m_navigator->topRoute();
        if (route->objectName() == name)
            target = route;
        for (QWidget* widget : route->findChildren<QWidget*>(name))
            if (widget->isVisible())
                target = widget;
        return target != nullptr;
    }, ms));
    return target;
}

QString DemoWalk::topRoute() const
{
    QStringList texts;
    for (const MyText* text : m_navigator->topRoute()->findChildren<MyText*>())
        if (text->isVisible())
            texts << text->text().left(40);
    // Used in fault messages: the route's name plus its visible texts, each cut to 40 characters.
    return QStringLiteral("%1 (%2)").arg(m_navigator->topRoute()->objectName(), texts.join(QStringLiteral(" | ")));
}

bool DemoWalk::tap(QWidget* widget, const QString& what)
{
    // Records a fault and returns false, so the callers' QVERIFY fails.
    if (!widget) {
        fault(QStringLiteral("nothing to tap: %1 on %2").arg(what, topRoute()));
        qWarning("%s", qPrintable(m_faults.last()));
        return false;
    }
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    KitWindow::settle();
    return true;
}

void DemoWalk::type(QWidget* editor, const QString& text)
{
    editor->setFocus();
    for (const QChar key : text) {
        // keyClick takes a Latin-1 char, so other characters such as Cyrillic are sent as text
        // with Key_unknown.
        if (key.unicode() < 0x80)
            QTest::keyClick(editor, key.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(key), Qt::NoModifier);
    }
    KitWindow::settle();
}

void DemoWalk::clear(QLineEdit* editor)
{
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
}

void DemoWalk::pressEscape() const
{
    QTest::keyClick(m_navigator->topRoute(), Qt::Key_Escape);
    KitWindow::settle();
}

// Clicks at (4, 4) of the navigator, on whatever child is there, with the point mapped into that
// child's coordinates. changeLanguage uses it to close the language sheet.
void DemoWalk::tapBarrier() const
{
    const QPoint corner(4, 4);
    QWidget* target = m_navigator->childAt(corner);
    QWidget* receiver = target ? target : m_navigator;
    QTest::mouseClick(receiver, Qt::LeftButton, {}, receiver->mapFrom(m_navigator, corner));
    KitWindow::settle();
}

void DemoWalk::refusal(const QString& step, const QString& message)
{
    QVERIFY(shown<LoadingDialog>());
    const auto shownMessage = [this] {
        const auto* text = qobject_cast<MyText*>(shown(QStringLiteral("message"), 0));
        return text ? text->text() : QString();
    };
    // Waits until the dialog's message text equals the expected one.
    QTRY_COMPARE(shownMessage(), message);
    this->step(step);
    QVERIFY(tap(QStringLiteral("close")));
}

void DemoWalk::signIn(const QString& phone)
{
    QVERIFY(tap(QStringLiteral("tab3")));
    QVERIFY(tap(QStringLiteral("loginButton")));
    auto* login = shown<Login>();
    QVERIFY(login);
    auto* form = qobject_cast<SignIn*>(login->form());
    QVERIFY(form);
    // What the form kept from the last sign-in goes first.
    for (QLineEdit* editor : { form->phone()->editor(), form->password()->editor() })
        clear(editor);
    type(form->phone()->editor(), phone);
    type(form->password()->editor(), QStringLiteral("Demo1234"));
    step(QStringLiteral("login-%1").arg(phone));
    QVERIFY(tap(form->loginButton(), QStringLiteral("loginButton")));
    // Waits up to 8 s for the top route to stop being the login screen.
    QVERIFY(QTest::qWaitFor([this] { return !qobject_cast<Login*>(m_navigator->topRoute()); }, 8000));
}

void DemoWalk::changeLanguage(const QString& step, const QStringList& openers)
{
    for (const QString& opener : openers)
        QVERIFY(tap(opener));
    const QString left = Utils::language;
    // Toggles between en and mn, and the switch must take effect on the tap.
    const QString code = left == QStringLiteral("en") ? QStringLiteral("mn") : QStringLiteral("en");
    QVERIFY(tap(code));
    QCOMPARE(Utils::language, code);
    const LanguageLeftovers leftovers(left);
    const auto checked = [&](const QString& name) {
        this->step(name);
        for (const QString& leftover : leftovers.in(m_window))
            fault(QStringLiteral("%1: %2").arg(name, leftover));
    };
    // Leftovers of the previous language are checked twice: with the sheet still open, and after
    // it is closed.
    checked(step + QStringLiteral("-sheet"));
    tapBarrier();
    QTRY_VERIFY(m_navigator->topRoute()->objectName() != QStringLiteral("LanguageSheet"));
    checked(step);
}

void DemoWalk::step(const QString& name)
{
    KitWindow::awaitStill(m_window);
    const auto picturesCame = [this] {
        const QList<ImageBox*> images = m_navigator->topRoute()->findChildren<ImageBox*>();
        return std::all_of(images.begin(), images.end(), [](const ImageBox* image) {
            return !image->isVisible() || !image->hasSource() || image->hasImage();
        });
    };
    // Visible images that have a source must all have loaded within 8 s.
    if (!QTest::qWaitFor(picturesCame, 8000))
        fault(name + QStringLiteral(": pictures did not come"));
    // Named after the step and window size, such as home-390x844.
    const QString shot = QStringLiteral("%1-%2x%3").arg(name).arg(m_window->width()).arg(m_window->height());
    if (const QString report = ScreenCheck::run(m_window, m_folder, shot); !report.isEmpty())
        fault(report);
    for (const QString& wrong : treeFaults(m_window))
        fault(QStringLiteral("%1-%2: %3").arg(shot, Utils::language, wrong));
    takeUnrouted();
}

void DemoWalk::takeUnrouted()
{
    const FakeBackend* fakes[] = { &m_stack.server.api, &m_stack.localService, &m_stack.taxLookup, &m_stack.web };
    // m_unroutedSeen[i] counts the requests of each backend already reported, so each unrouted
    // request is reported once.
    for (int i = 0; i < 4; ++i) {
        const QList<FakeRequest> unrouted = fakes[i]->unrouted();
        for (qsizetype r = m_unroutedSeen[i]; r < unrouted.size(); ++r)
            fault(QStringLiteral("no route for %1 %2").arg(QString::fromLatin1(unrouted[r].method), unrouted[r].path));
        m_unroutedSeen[i] = unrouted.size();
    }
}

void DemoWalk::expectNoFaults()
{
    // Catches requests made since the last step.
    takeUnrouted();
    // A failure's message is cut short: the whole reports go first.
    for (const QString& report : std::as_const(m_faults))
        qWarning("%s", qPrintable(report));
    QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(u'\n')));
}
