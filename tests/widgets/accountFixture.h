#pragma once

#include "fakes/screenCheck.h"
#include "components/accessibleTree.h"
#include "components/button.h"
#include "components/imageBox.h"
#include "components/kitGallery.h"
#include "components/kitFixture.h"
#include "components/loading.h"
#include "components/loadingDialog.h"
#include "core/buildSettings.h"
#include "core/imageCache.h"
#include "core/preferences.h"
#include "core/screenSize.h"
#include "fakes/demoBackend.h"
#include "models/member.h"
#include "platform/platform.h"
#include "providers/dataProvider.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

// The account pages against the demo backend: a fresh preference store and
// image cache, nobody signed in, a phone-sized window.
struct AccountFixture
{
    QTemporaryDir dir;
    FakeBackend api;
    std::unique_ptr<DemoBackend> demo;
    std::unique_ptr<KitWindow> window;

    AccountFixture()
    {
        Preferences::setPath(dir.filePath(QStringLiteral("preferences.ini")));
        ImageCache::setFolder(dir.filePath(QStringLiteral("cache")));
        api.listenTls();
        BuildSettings::instance().apiHost = api.host();
        demo = std::make_unique<DemoBackend>(api);
        Utils::token.clear();
        Utils::language = QStringLiteral("mn");
        DataProvider::instance().removeMember();
        Loading::instance().clear();
        window = std::make_unique<KitWindow>(390, 844);
        ScreenSize::setMainWindow(window->navigator.get());
    }

    ~AccountFixture()
    {
        // The loading dialog closes itself 250 ms after a success; one that
        // stays (an error box) goes with the window.
        static_cast<void>(QTest::qWaitFor([this] { return !window->navigator->findChild<LoadingDialog*>(); }, 1000));
        ScreenSize::setMainWindow(nullptr);
        window.reset();
        KitWindow::settle();
        Utils::token.clear();
        DataProvider::instance().removeMember();
    }

    Navigator* navigator() const { return window->navigator.get(); }

    template <class T = QWidget>
    T* find(const QString& name) const
    {
        return window->find<T>(name);
    }

    // Taps the visible button of that name on the topmost route.
    // Taps the first visible widget of that name on the top route, waiting
    // a while for it to show.
    void tap(const QString& name) const
    {
        QWidget* target = nullptr;
        const auto shown = [&] {
            for (QWidget* widget : navigator()->topRoute()->findChildren<QWidget*>(name))
                if (widget->isVisible()) {
                    target = widget;
                    return true;
                }
            return false;
        };
        if (!QTest::qWaitFor(shown, 5000))
            QFAIL(qPrintable(QStringLiteral("no visible ") + name));
        window->tap(target);
    }

    static void type(QLineEdit* editor, const QString& text)
    {
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, text);
        KitWindow::settle();
    }

    static QString stored(const char* key) { return Preferences::instance().text(QString::fromLatin1(key)).value_or(QString()); }
    static QStringList storedMember() { return Preferences::instance().textList(QStringLiteral("member")).value_or(QStringList()); }
    static QString loadingMessage() { return Loading::instance().data().message.value_or(QString()); }

    // A saved login of an earlier account.
    static void saveLogin(const QString& phone, const QString& password = QString())
    {
        Member member;
        member.phone = phone;
        member.password = password;
        QCoro::waitFor(Member::set(member, Member::Credentials::replace));
    }

    // Signs in as the demo customer through the backend, saving the password.
    void signInCustomer() const
    {
        QVERIFY(QCoro::waitFor(Member::requestToken(QStringLiteral("99112233"), QStringLiteral("Demo1234"))).status);
        std::optional<Member> member = QCoro::waitFor(Member::request()).dataToMember();
        QVERIFY(member);
        member->password = QStringLiteral("Demo1234");
        QCoro::waitFor(Member::set(*member, Member::Credentials::replace));
    }

    // Rows of the languages that pages are rendered in.
    static void addLanguageRows() { addGalleryLanguages(); }

    static void useLanguage(const QString& language)
    {
        Utils::language = language;
        Lang::instance().setLanguage(language);
    }

    // Once its pictures have loaded, saves widget's picture as
    // "<name>-<language>.png" in build/renders and checks that readers get
    // every text and control of it and its screen.
    static void render(QWidget* widget, const QString& name)
    {
        KitWindow::settle();
        for (const ImageBox* image : widget->findChildren<ImageBox*>())
            QTRY_VERIFY(image->hasImage());
        const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/../renders"));
        folder.mkpath(QStringLiteral("."));
        QVERIFY(widget->grab().save(folder.filePath(name + u'-' + Utils::language + QStringLiteral(".png"))));
        const QStringList faults = treeFaults(widget);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        ScreenCheck::verify(widget->window(), folder, name);
    }
};
