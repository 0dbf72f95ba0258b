#pragma once

#include "components/languageListTile.h"
#include "components/languageSheet.h"
#include "components/loadingDialog.h"
#include "components/navigator.h"
#include "core/myResult.h"
#include "core/screenSize.h"
#include "core/styles.h"
#include "core/utils.h"
#include "localizations/lang.h"
#include "fakes/pointerDrag.h"
#include "fakes/shownScreens.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <memory>
#include <qcoro/qcorotask.h>

// A shown main window of w x h holding the navigator with one base page,
// in Mongolian unless a test switches.
struct KitWindow
{
    ShownWindow<Navigator> navigator;
    QWidget* base = nullptr;

    explicit KitWindow(int w = 400, int h = 800)
    {
        navigator = std::make_unique<Navigator>();
        Lang::instance().setLanguage(QStringLiteral("mn"));
        navigator->resize(w, h);
        base = new QWidget;
        base->setObjectName(QStringLiteral("BasePage"));
        // The white of the app's dialogs and sheets, which most pieces lie on.
        Styles::setGround(base, Qt::white);
        QCoro::Task<Navigator::Result> basePage = navigator->push(base);
        Q_UNUSED(basePage);
        navigator->show();
        // The window's size is the screen's, as the program's main window.
        ScreenSize::setMainWindow(navigator.get());
        // Offscreen, nothing activates a window; on an X display the window
        // is left to the window system, as the program leaves its own.
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            navigator->activateWindow();
            QApplication::setActiveWindow(navigator.get());
        }
        settle();
    }

    // What the test leaves shown is checked whole as the window goes.
    ~KitWindow()
    {
        navigator.reset();
        ScreenSize::setMainWindow(nullptr);
        settle();
    }

    // Lets queued resumptions, deferred deletes and layouts run.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // Types text key by key into the widget with the focus, settling after each.
    static void typeKeys(const QString& text)
    {
        for (const QChar key : text) {
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
            settle();
        }
    }

    // Waits, a second at most, for what moves by itself under root to rest:
    // the loading dialog that closes itself 250 ms after a success, switch
    // slides and the other animations the widgets own.
    static void awaitStill(QWidget* root)
    {
        static_cast<void>(QTest::qWaitFor([root] {
            const QWidget* window = root->window();
            if (window->findChild<LoadingDialog*>())
                return false;
            for (const QAbstractAnimation* animation : window->findChildren<QAbstractAnimation*>())
                if (animation->state() == QAbstractAnimation::Running)
                    return false;
            return true;
        }, 1000));
        settle();
    }

    template <class T>
    T* find(const QString& name) const
    {
        return navigator->findChild<T*>(name);
    }

    // A click at a point of the navigator (the barrier, outside any box).
    void tapAt(QPoint point) const
    {
        QWidget* target = navigator->childAt(point);
        QWidget* receiver = target ? target : navigator.get();
        QTest::mouseClick(receiver, Qt::LeftButton, {}, receiver->mapFrom(navigator.get(), point));
        settle();
    }

    void tap(QWidget* widget) const
    {
        QVERIFY2(widget, "nothing to tap");
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }

    // Switches to the language of code as its user does: on the language
    // sheet opened over the screen, a tap on its row, then one outside.
    void chooseLanguage(const QString& code) const;

    // One finger laid on widget's middle, moved by distance and lifted, on
    // a touch screen.
    void touchDrag(QWidget* widget, QPoint distance) const
    {
        QVERIFY2(widget, "nothing to drag");
        PointerDrag::drag(widget, widget->rect().center(), distance, PointerDrag::Pointer::finger);
        settle();
    }
};

// Waits for a task that the test has already let reach its first wait. One
// that never ends (a dialog nobody answers) ends the run with its place
// instead of hanging it.
template <class T>
T finish(QCoro::Task<T>& task, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    KitWindow::settle();
    if (!QTest::qWaitFor([&task] { return task.isReady(); }, 30000))
        qFatal("%s:%d: a task did not finish within 30 s", file, line);
    return QCoro::waitFor(task);
}

inline void KitWindow::chooseLanguage(const QString& code) const
{
    QCoro::Task<void> sheet = languageModal();
    settle();
    QWidget* shown = navigator->topRoute();
    QVERIFY(shown && shown->objectName() == QStringLiteral("LanguageSheet"));
    tap(shown->findChild<LanguageListTile*>(code));
    QCOMPARE(Utils::language, code);
    tapAt(QPoint(5, 5));
    finish(sheet);
}

// The accessible name of widget reads mn on the Mongolian screen, en once
// the user switched to English, and mn again after the switch back.
inline void verifyNameFollowsLanguage(const KitWindow& window, QWidget* widget, const QString& mn, const QString& en)
{
    const QPointer<QWidget> named(widget);
    QVERIFY2(named, "nothing to read");
    QCOMPARE(named->accessibleName(), mn);
    window.chooseLanguage(QStringLiteral("en"));
    QVERIFY2(named, "the switch to English took the widget away");
    QCOMPARE(named->accessibleName(), en);
    window.chooseLanguage(QStringLiteral("mn"));
    QVERIFY2(named, "the switch back took the widget away");
    QCOMPARE(named->accessibleName(), mn);
}
