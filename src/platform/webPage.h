#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

// A web view for the payment services' pages: it runs their scripts, keeps
// local storage, zooms only when allowed and offers the page a script
// channel "Print" (window.Print.postMessage). Every address the page wants
// to go to, redirects included, is put to the navigation rule first.
class WebPage : public QObject
{
    Q_OBJECT
public:
    static inline const QString appLinkScheme = QStringLiteral("socialpay-payment");
    // The schemes a page loads in the view itself.
    static bool isWebScheme(const QString& scheme)
    {
        return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("about");
    }

    struct Options
    {
        bool zoom = false;
    };
    // True lets the view go to the address.
    using NavigationRule = std::function<bool(const QString& address)>;
    using Factory = std::function<std::unique_ptr<WebPage>(Options)>;

    ~WebPage() override = default;

    virtual QWidget* widget() = 0;
    virtual void load(const QString& address) = 0;
    // Runs a script in the loaded page, as the page's own would run.
    virtual void runScript(const QString& source) = 0;
    void setNavigationRule(NavigationRule rule) { m_rule = std::move(rule); }

    // The platform's page, or what an installed factory makes. The first
    // platform page loads the web engine library; without it the page
    // reports a failed load.
    static std::unique_ptr<WebPage> create(Options options);
    // Installs another factory; nullptr restores the platform's.
    static void setFactory(Factory factory);

    // The text of an address as the page wrote it. An app link with "=" in
    // its host is no valid QUrl: its text survives in the parse error only.
    static QString addressText(const class QUrl& url);
    // An address for the debug output: no query, no fragment.
    static QString loggable(const QString& address);

Q_SIGNALS:
    void loadFinished(bool ok);
    void printMessage(const QString& message);

protected:
    // Asks the rule; each address is reported to the debug output.
    bool allows(const QString& address);
    void reportPrint(const QString& message);

private:
    NavigationRule m_rule;
};
