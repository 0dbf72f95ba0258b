#include "platform/webEngine/webEnginePlugin.h"

#include "platform/webPage.h"

#include <QNativeGestureEvent>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWheelEvent>

// Page messages to "Print" travel as console messages behind this marker.
static const QString printMarker = QStringLiteral("\u0001kelvaro-print:");
static const QString printChannelScript = QStringLiteral(
    "window.Print = { postMessage: function (m) { console.info('\\u0001kelvaro-print:' + String(m)); } };");

static const char* const linuxAccessibility = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";

// The engine's set-up of the OpenGL context it shares with the windows:
// what QtWebEngineQuick::initialize() runs when the application object
// already exists, as it does when this library loads.
namespace QtWebEngineCore {
Q_DECL_IMPORT void initialize();
}

namespace {

class EnginePage : public QWebEnginePage
{
public:
    EnginePage(QWebEngineProfile* profile, const WebEngineView::Hooks& hooks)
        : QWebEnginePage(profile)
        , m_hooks(hooks)
    {
    }

protected:
    // Every main-frame address goes to the hooks, an app link's included: the
    // engine hands a scheme it does not load here. Only web pages load; the
    // hooks launch an app link themselves, so the engine never opens one.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame)
            return true;
        const bool allowed = m_hooks.accept(url);
        return allowed && WebPage::isWebScheme(url.scheme());
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override
    {
        if (message.startsWith(printMarker))
            m_hooks.print(message.mid(printMarker.size()));
    }

private:
    const WebEngineView::Hooks& m_hooks;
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

class EngineView : public WebEngineView
{
public:
    explicit EngineView(WebEngineView::Hooks hooks)
        : m_hooks(std::move(hooks))
        , m_view(new QWebEngineView)
    {
        auto* page = new EnginePage(QWebEngineProfile::defaultProfile(), m_hooks);
        page->setParent(m_view);
        QWebEngineSettings* settings = page->settings();
        settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, true);
        settings->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
        QWebEngineScript channel;
        channel.setName(QStringLiteral("Print"));
        channel.setSourceCode(printChannelScript);
        channel.setInjectionPoint(QWebEngineScript::DocumentCreation);
        channel.setWorldId(QWebEngineScript::MainWorld);
        page->scripts().insert(channel);
        m_view->setPage(page);
        if (!m_hooks.zoom)
            m_view->installEventFilter(new ZoomGuard(m_view));
        QObject::connect(page, &QWebEnginePage::loadFinished, page, [this](bool ok) { m_hooks.loadFinished(ok); });
    }

    ~EngineView() override { delete m_view.data(); }

    QWidget* widget() override { return m_view; }
    void load(const QUrl& address) override { m_view->load(address); }
    void runScript(const QString& source) override { m_view->page()->runJavaScript(source, QWebEngineScript::MainWorld); }

private:
    WebEngineView::Hooks m_hooks;
    QPointer<QWebEngineView> m_view;
};

}

void WebEnginePlugin::prepare()
{
    // The engine leaves its pages out of the accessibility tree on Linux
    // unless told before it starts; with this, a page's content is there
    // while assistive technology is active.
    if (!qEnvironmentVariableIsSet(linuxAccessibility))
        qputenv(linuxAccessibility, "1");
    QtWebEngineCore::initialize();
}

std::unique_ptr<WebEngineView> WebEnginePlugin::create(WebEngineView::Hooks hooks)
{
    return std::make_unique<EngineView>(std::move(hooks));
}
