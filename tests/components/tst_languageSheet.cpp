/*
 * Tests that picking a language in the language sheet updates screens that are already open. A
 * page with a language app bar and a yes/no dialog stay on the navigator while the sheet's rows
 * are tapped, and their texts must change in place while the sheet stays on top. A tap outside
 * then closes the sheet, and the remaining routes are popped in reverse order with each task
 * finished. cleanup puts Mongolian back after every test.
 */
#include "components/button.h"
#include "components/dialogs.h"
#include "components/languageAppBar.h"
#include "components/languageButton.h"
#include "components/languageListTile.h"
#include "components/languageSheet.h"
#include "components/myText.h"
#include "core/preferences.h"
#include "kitFixture.h"
#include "testRegistry.h"

class TestLanguageSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Lang::instance().setLanguage(QStringLiteral("mn")); }

    void tapSwitchesEveryOpenScreen()
    {
        KitWindow window;
        auto* page = new QWidget;
        auto* bar = new LanguageAppBar({}, page);
        bar->resize(400, 56);
        QCoro::Task<Navigator::Result> pushed = window.navigator->push(page);
        KitWindow::settle();
        // Before any pick the bar shows MN and the dialog's yes button its Mongolian title; the
        // switch is checked against this baseline.
        QCOMPARE(bar->languageButton()->title(), QStringLiteral("MN"));
        QCoro::Task<std::optional<QString>> question = showYesNoDialog(QString(), QStringLiteral("?"));
        QCOMPARE(window.find<Button>(QStringLiteral("yes"))->title(), QStringLiteral("ТИЙМ"));

        QCoro::Task<void> sheet = languageModal();
        QWidget* content = window.navigator->topRoute();
        QCOMPARE(content->objectName(), QStringLiteral("LanguageSheet"));
        const QList<LanguageListTile*> rows = content->findChildren<LanguageListTile*>();
        // The sheet is expected to list six languages with mn current, and the English row's
        // subtitle to be in the current language.
        QCOMPARE(rows.size(), 6);
        QVERIFY(content->findChild<LanguageListTile*>(QStringLiteral("mn"))->isCurrent());
        QCOMPARE(content->findChild<LanguageListTile*>(QStringLiteral("en"))->findChild<MyText*>(QStringLiteral("subtitle"))->text(),
            QStringLiteral("Англи"));

        // One tap stores en in preferences, sets Utils::language, retitles the bar and the dialog
        // underneath, and leaves the sheet as the top route.
        window.tap(content->findChild<LanguageListTile*>(QStringLiteral("en")));
        QCOMPARE(Preferences::instance().text(QStringLiteral("language")), std::optional<QString>(QStringLiteral("en")));
        QCOMPARE(Utils::language, QStringLiteral("en"));
        QCOMPARE(bar->languageButton()->title(), QStringLiteral("EN"));
        QCOMPARE(window.find<Button>(QStringLiteral("yes"))->title(), QStringLiteral("YES"));
        QCOMPARE(window.navigator->topRoute(), content);
        // The sheet's own rows follow after settling: en becomes current and its subtitle turns to
        // English.
        KitWindow::settle();
        QVERIFY(content->findChild<LanguageListTile*>(QStringLiteral("en"))->isCurrent());
        QCOMPARE(content->findChild<LanguageListTile*>(QStringLiteral("en"))->findChild<MyText*>(QStringLiteral("subtitle"))->text(),
            QStringLiteral("English"));

        // Tapping the current language again keeps it as it is.
        window.tap(content->findChild<LanguageListTile*>(QStringLiteral("en")));
        QCOMPARE(Utils::language, QStringLiteral("en"));
        // The corner lies outside the sheet, so this tap closes it and completes its task; the
        // yes/no dialog is then the top route.
        window.tapAt(QPoint(5, 5));
        finish(sheet);
        QCOMPARE(window.navigator->topRoute()->objectName(), QStringLiteral("MyAlertDialog"));
        // The dialog and then the page are popped, so both tasks complete before they are
        // finished.
        window.navigator->pop();
        finish(question);
        window.navigator->pop();
        finish(pushed);
    }

    void languageButtonOpensTheSheet()
    {
        KitWindow window;
        auto* page = new QWidget;
        auto* bar = new LanguageAppBar({}, page);
        bar->resize(400, 56);
        QCoro::Task<Navigator::Result> pushed = window.navigator->push(page);
        KitWindow::settle();
        // The bar's language button opens the same sheet; the two pops close the sheet and then
        // the page.
        window.tap(bar->languageButton());
        QCOMPARE(window.navigator->topRoute()->objectName(), QStringLiteral("LanguageSheet"));
        window.navigator->pop();
        window.navigator->pop();
        finish(pushed);
    }
};

KELVARO_TEST(TestLanguageSheet)
#include "tst_languageSheet.moc"
