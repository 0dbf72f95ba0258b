/*
 * Builds the payment web views. create uses an installed factory if there is one; otherwise it
 * loads the engine library once and wraps its view; otherwise it returns a page that only reports
 * a failed load. Engine views call back through hooks into the WebPage base, which logs each
 * address, asks the navigation rule and relays Print messages as signals.
 */
#include "platform/webPage.h"

#include "platform/urlLauncher.h"
#include "platform/webEngineView.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QPluginLoader>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QWidget>

static WebPage::Factory installedWebPageFactory;

namespace {

// The engine library, loaded once, on the first page, and kept to the end.
WebEngineFactory* webEngine()
{
    // The lambda runs on the first call only. A failed load leaves engine null for good, so every
    // later page is a MissingWebPage.
    static WebEngineFactory* engine = []() -> WebEngineFactory* {
        QPluginLoader loader(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(KELVARO_WEB_ENGINE_FILE_NAME)));
        // Falls back to the plugin name, which QPluginLoader looks up in the library paths;
        // instance() then loads it.
        if (!loader.load())
            loader.setFileName(QStringLiteral(KELVARO_WEB_ENGINE_PLUGIN));
        auto* found = qobject_cast<WebEngineFactory*>(loader.instance());
        if (!found) {
            qWarning().noquote() << "the web engine library did not load:" << loader.errorString();
            return nullptr;
        }
        // prepare runs once, before any view exists, as WebEngineFactory requires.
        found->prepare();
        return found;
    }();
    return engine;
}

class EngineWebPage : public WebPage
{
public:
    EngineWebPage(Options options, WebEngineFactory& engine)
    {
        WebEngineView::Hooks hooks;
        hooks.zoom = options.zoom;
        // The hooks capture this. The view that calls them is held in m_view and is destroyed with
        // this page.
        hooks.accept = [this](const QUrl& url) { return allows(addressText(url)); };
        hooks.print = [this](const QString& message) { reportPrint(message); };
        hooks.loadFinished = [this](bool ok) { Q_EMIT loadFinished(ok); };
        m_view = engine.create(std::move(hooks));
    }

    QWidget* widget() override { return m_view->widget(); }
    void load(const QString& address) override { m_view->load(QUrl(address)); }
    void runScript(const QString& source) override { m_view->runScript(source); }

private:
    std::unique_ptr<WebEngineView> m_view;
};

// Stands in when the engine library is missing: the page reports a failed load.
class MissingWebPage : public WebPage
{
public:
    ~MissingWebPage() override { delete m_blank.data(); }

    QWidget* widget() override { return m_blank; }
    void load(const QString&) override
    {
        // Deferred to the event loop, so a caller that connects to loadFinished right after load
        // still receives the signal.
        QTimer::singleShot(0, this, [this] { Q_EMIT loadFinished(false); });
    }
    void runScript(const QString&) override {}

private:
    QPointer<QWidget> m_blank = new QWidget;
};

}

std::unique_ptr<WebPage> WebPage::create(Options options)
{
    if (installedWebPageFactory)
        return installedWebPageFactory(options);
    if (WebEngineFactory* engine = webEngine())
        return std::make_unique<EngineWebPage>(options, *engine);
    return std::make_unique<MissingWebPage>();
}

void WebPage::setFactory(Factory factory)
{
    installedWebPageFactory = std::move(factory);
}

QString WebPage::addressText(const QUrl& url)
{
    if (url.isValid())
        return url.toString(QUrl::FullyEncoded);
    // An invalid QUrl keeps its source text only inside the error message. Without a match, only
    // the scheme and a colon remain.
    static const QRegularExpression source(QStringLiteral("source was \"(.*)\"; scheme ="));
    const QRegularExpressionMatch found = source.match(url.errorString());
    return found.hasMatch() ? found.captured(1) : url.scheme() + u':';
}

QString WebPage::loggable(const QString& address)
{
    qsizetype end = address.size();
    for (QChar stop : { u'?', u'#' })
        end = qMin(end, address.indexOf(stop) < 0 ? end : address.indexOf(stop));
    QString shown = address.left(end);
    // An app link carries its key in the host.
    if (Utils::linkScheme(shown) == appLinkScheme)
        shown = appLinkScheme + QStringLiteral("://…");
    return shown;
}

bool WebPage::allows(const QString& address)
{
    qDebug().noquote() << "web page address" << loggable(address);
    // With no rule set, every address is allowed.
    return !m_rule || m_rule(address);
}

void WebPage::reportPrint(const QString& message)
{
    qDebug().noquote() << "web page Print message of" << message.size() << "characters";
    Q_EMIT printMessage(message);
}
