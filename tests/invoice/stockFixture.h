#pragma once

#include "components/loadingDialog.h"
#include "crm/productionFixture.h"
#include "fakes/demoBackOffice.h"
#include "fakes/demoStock.h"

#include <QKeyEvent>
#include <QLineEdit>

// A stock pane on the demo's stock routes; the branch lookup fails here.
struct StockFixture : ProductionFixture
{
    DemoBackOffice backOffice { api };
    DemoStock stock { api };

    StockFixture() { api.replace("GET", QStringLiteral("member/branch"), FakeResponse::failure(QStringLiteral("x"))); }
    // The window's last requests must not reach the demo stock, which dies first.
    ~StockFixture() { api.clearRoutes(); }

    // The text of the message or error box on top, "" when none shows.
    QString shownMessage() const
    {
        for (const char* name : {"note", "message"})
            if (const MyText* text = window.find<MyText>(QString::fromLatin1(name)); text && text->isVisibleTo(window.navigator.get()))
                return text->text();
        return QString();
    }

    void answer(const char* button) const
    {
        QTRY_VERIFY(window.find<QWidget>(QString::fromLatin1(button)));
        window.tap(window.find<QWidget>(QString::fromLatin1(button)));
    }

    void closeDialogs() const
    {
        // A loading dialog closes itself 250 ms after a success; the boxes
        // left are popped.
        static_cast<void>(QTest::qWaitFor([this] { return !window.navigator->findChild<LoadingDialog*>(); }, 1000));
        for (int i = 0; i < 8 && window.navigator->overlayCount() > 0; ++i) {
            window.navigator->pop();
            KitWindow::settle();
        }
    }

    // Types text, any letters, as one key press a character.
    static void typeText(QWidget* field, const QString& text)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
        }
        KitWindow::settle();
    }

    // Types text into field as keystrokes, after emptying it.
    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        KitWindow::settle();
    }
};
