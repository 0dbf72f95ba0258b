#include "platform/webPage.h"

#include "platform/urlLauncher.h"

#include <QCoreApplication>
#include <QNativeGestureEvent>
#include <QWheelEvent>
#include <QDebug>
#include <QRegularExpression>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>

// Page messages to "Print" travel as console messages behind this marker.
static const QString printMarker = QStringLiteral("\u0001kelvaro-print:");
static const QString printChannelScript = QStringLiteral(
    "window.Print = { postMessage: function (m) { console.info('\\u0001kelvaro-print:' + String(m)); } };");

static WebPage::Factory installedWebPageFactory;

namespace {

class EnginePage : public QWebEnginePage
{
public:
    EnginePage(QWebEngineProfile* profile, std::function<bool(const QString&)> accept, std::function<void(const QString&)> print)
        : QWebEnginePage(profile)
        , m_accept(std::move(accept))
        , m_print(std::move(print))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        return !isMainFrame || m_accept(WebPage::addressText(url));
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override
    {
        if (message.startsWith(printMarker))
            m_print(message.mid(printMarker.size()));
    }

private:
    std::function<bool(const QString&)> m_accept;
    std::function<void(const QString&)> m_print;
};

// Keeps a view at its zoom: Ctrl+wheel and pinches never reach the page's
// render widget, which the view makes and replaces as it loads.
class ZoomGuard : public QObject
{
public:
    explicit ZoomGuard(QObject* parent)
        : QObject(parent)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
                child->installEventFilter(this);
            return false;
        }
        if (event->type() == QEvent::Wheel)
            return static_cast<QWheelEvent*>(event)->modifiers().testFlag(Qt::ControlModifier);
        if (event->type() == QEvent::NativeGesture)
            return static_cast<QNativeGestureEvent*>(event)->gestureType() == Qt::ZoomNativeGesture;
        return false;
    }
};

class EngineWebPage : public WebPage
{
public:
    explicit EngineWebPage(Options options)
        : m_view(new QWebEngineView)
    {
        auto* page = new EnginePage(QWebEngineProfile::defaultProfile(), [this](const QString& address) { return allows(address); },
            [this](const QString& message) { reportPrint(message); });
        page->setParent(m_view);
        QWebEngineSettings* settings = page->settings();
        settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, true);
        settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        QWebEngineScript channel;
        channel.setName(QStringLiteral("Print"));
        channel.setSourceCode(printChannelScript);
        channel.setInjectionPoint(QWebEngineScript::DocumentCreation);
        channel.setWorldId(QWebEngineScript::MainWorld);
        page->scripts().insert(channel);
        m_view->setPage(page);
        if (!options.zoom)
            m_view->installEventFilter(new ZoomGuard(m_view));
        connect(page, &QWebEnginePage::loadFinished, this, &WebPage::loadFinished);
    }

    ~EngineWebPage() override { delete m_view.data(); }

    QWidget* widget() override { return m_view; }
    void load(const QString& address) override { m_view->load(QUrl(address)); }

private:
    QPointer<QWebEngineView> m_view;
};

}

std::unique_ptr<WebPage> WebPage::create(Options options)
{
    if (installedWebPageFactory)
        return installedWebPageFactory(options);
    return std::make_unique<EngineWebPage>(options);
}

void WebPage::setFactory(Factory factory)
{
    installedWebPageFactory = std::move(factory);
}

void WebPage::prepare()
{
    QWebEngineUrlScheme scheme(appLinkScheme.toLatin1());
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(scheme);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

QString WebPage::addressText(const QUrl& url)
{
    if (url.isValid())
        return url.toString(QUrl::FullyEncoded);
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
    return !m_rule || m_rule(address);
}

void WebPage::reportPrint(const QString& message)
{
    qDebug().noquote() << "web page Print message of" << message.size() << "characters";
    Q_EMIT printMessage(message);
}
