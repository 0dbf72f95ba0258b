#pragma once

#include "components/kitFixture.h"
#include "components/myText.h"
#include "core/buildSettings.h"
#include "fakes/fakeBackend.h"
#include "models/branch.h"

#include <QPointer>
#include <QTest>
#include <QWindow>

// A hub page shown on the navigator of a window, against the fake backend.
struct PageFixture
{
    FakeBackend api;
    KitWindow window;

    explicit PageFixture(int width = 900, int height = 1000)
        : window(width, height)
    {
        Utils::branch = Branch {};
        if (!api.listenTls())
            qFatal("no fake backend");
        BuildSettings::instance().apiHost = api.host();
    }

    template <class Page>
    Page* show(Page* page)
    {
        QCoro::Task<Navigator::Result> shown = window.navigator->push(page);
        Q_UNUSED(shown);
        KitWindow::settle();
        return page;
    }

    // The text of the open message box's note, or of the error box.
    QString shownNote() const
    {
        const MyText* note = window.find<MyText>(QStringLiteral("note"));
        const MyText* message = window.find<MyText>(QStringLiteral("message"));
        return note ? note->text() : message ? message->text() : QString();
    }

    // Taps the shown row of a picker or list whose name is name.
    void tapNamed(const QString& name) const
    {
        QWidget* row = window.find<QWidget>(name);
        QVERIFY2(row, qPrintable(name));
        window.tap(row);
    }
    bool hasOverlay() const { return window.navigator->overlayCount() > 0; }

    // The dialog named name, once shown, stays for a tap outside, then the
    // back key through the window closes it, and neither sends anything.
    void leaveByTheBackKey(const QString& name) const
    {
        QTRY_VERIFY2(window.find<QWidget>(name), qPrintable(name));
        const QPointer<QWidget> shown = window.find<QWidget>(name);
        KitWindow::awaitStill(window.navigator.get());
        const qsizetype sent = api.requests().size();
        window.tapAt(QPoint(3, 3));
        QVERIFY2(shown && window.navigator->isOpen(shown), "a tap outside closed it");
        QTest::keyClick(window.navigator->window()->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY2(!shown || !window.navigator->isOpen(shown), "the back key left it open");
        KitWindow::settle();
        QCOMPARE(paths().mid(sent), QStringList());
    }

    QStringList paths() const
    {
        QStringList seen;
        for (const FakeRequest& request : api.requests())
            seen << request.path;
        return seen;
    }
};
