/*
 * A stack of routes on one widget: full-size pages, and dialogs or bottom sheets hosted in an
 * OverlayHost. m_routes runs from bottom to top. Each push or show returns a QCoro task that
 * resumes with the result passed when the route finishes, or nullopt when it is removed without
 * one. finish is the one exit: it removes the route, hides and deletes its host, re-shows the top
 * page, restores the focus if the route was on top, then completes its State. Escape reaches
 * back() both through a window shortcut and through an event filter.
 */
#include "components/navigator.h"

#include "components/imageFilePicker.h"
#include "components/kitAccessibility.h"
#include "components/kitStyle.h"
#include "components/overlayHost.h"
#include "components/tapGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QShortcut>
#include <QTimer>

static QPointer<Navigator>& currentNavigator()
{
    // A QPointer, so instance() yields null once the navigator set here is destroyed.
    static QPointer<Navigator> navigator;
    return navigator;
}

// Escape that no control took, come up to the navigator: the window's
// shortcut misses the key while the window is not the active one.
class EscapeKey : public QObject
{
public:
    // Parented to the watched object, so the filter lives exactly as long as it.
    EscapeKey(QObject* watched, std::function<void()> onEscape)
        : QObject(watched)
        , m_onEscape(std::move(onEscape))
    {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent() || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Escape with no modifiers is taken and consumed; every other key passes on.
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        m_onEscape();
        return true;
    }

private:
    std::function<void()> m_onEscape;
};

// Completes once: the first result wins and later calls are ignored. The waiting coroutine resumes
// on the next event-loop turn, so the caller's finish, and its routesChanged, end before that code
// runs.
void Navigator::State::complete(Result result)
{
    if (done)
        return;
    done = true;
    value = std::move(result);
    if (std::coroutine_handle<> handle = std::exchange(waiter, {}))
        QTimer::singleShot(0, qApp, [handle] { handle.resume(); });
}

Navigator::Navigator(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Navigator"));
    new TapGuard(this);
    KitAccessibility::install();
    KitStyle::install();
    ImageFilePicker::install();
    currentNavigator() = this;
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &Navigator::back);
    new EscapeKey(this, [this] { back(); });
}

Navigator::~Navigator()
{
    // Every route still open resolves with nullopt. The resume is queued on qApp, so it still runs
    // after this widget is gone.
    for (Route& route : m_routes)
        route.state->complete(std::nullopt);
}

Navigator* Navigator::instance()
{
    return currentNavigator();
}

void Navigator::name(QWidget* content)
{
    // An unnamed widget takes its class name as its object name.
    if (content->objectName().isEmpty())
        content->setObjectName(QString::fromLatin1(content->metaObject()->className()));
}

std::shared_ptr<Navigator::State> Navigator::addPage(QWidget* page)
{
    name(page);
    page->setParent(this);
    page->setGeometry(rect());
    auto state = std::make_shared<State>();
    // A page is its own host. focusInside records where the focus was, so restoreFocus can return
    // there when this route closes on top.
    m_routes.append(Route {page, page, Kind::page, true, state, focusInside()});
    showTopPage();
    if (!page->isAncestorOf(QApplication::focusWidget()))
        page->setFocus();
    Q_EMIT routesChanged();
    return state;
}

std::shared_ptr<Navigator::State> Navigator::addOverlay(QWidget* content, Kind kind, bool dismissible, BackKey backKey,
    const SheetOptions& sheet)
{
    name(content);
    auto* host = new OverlayHost(this, content,
        kind == Kind::sheet ? OverlayHost::Placement::bottom : OverlayHost::Placement::centre, dismissible);
    if (kind == Kind::sheet) {
        host->setSheetLook(sheet.background, sheet.topRadius);
        host->setSheetHeights(sheet.heightShare, sheet.minShare);
    }
    auto state = std::make_shared<State>();
    // A dismissible overlay always closes on the back key; one that is not closes only when
    // backKey is closes.
    const bool closedByBackKey = dismissible || backKey == BackKey::closes;
    m_routes.append(Route {content, host, kind, closedByBackKey, state, focusInside()});
    connect(host, &OverlayHost::dismissRequested, this, [this, host] { closeRouteOf(host->content()); });
    host->show();
    host->raise();
    content->setFocus();
    Q_EMIT routesChanged();
    return state;
}

QCoro::Task<Navigator::Result> Navigator::awaitRoute(std::shared_ptr<State> state)
{
    // Named: GCC 12 destroys an awaiter made inside co_await twice.
    Awaiter awaiter {std::move(state)};
    Result result = co_await awaiter;
    co_return result;
}

QCoro::Task<Navigator::Result> Navigator::push(QWidget* page)
{
    return awaitRoute(addPage(page));
}

QCoro::Task<Navigator::Result> Navigator::pushReplacement(QWidget* page, Result oldResult)
{
    // Only the topmost page is finished with oldResult. Overlays above it stay in the stack and
    // end up under the new page, which hides them until it closes.
    for (qsizetype i = m_routes.size() - 1; i >= 0; --i) {
        if (m_routes[i].kind == Kind::page) {
            finish(i, oldResult);
            break;
        }
    }
    return awaitRoute(addPage(page));
}

QCoro::Task<Navigator::Result> Navigator::pushAndRemoveAll(QWidget* page)
{
    removeAll();
    return awaitRoute(addPage(page));
}

QCoro::Task<Navigator::Result> Navigator::showDialog(QWidget* content, bool dismissible, BackKey backKey)
{
    return awaitRoute(addOverlay(content, Kind::dialog, dismissible, backKey, {}));
}

QCoro::Task<Navigator::Result> Navigator::showBottomSheet(QWidget* content, SheetOptions options)
{
    return awaitRoute(addOverlay(content, Kind::sheet, options.dismissible, options.backKey, options));
}

void Navigator::pop(Result value)
{
    if (!m_routes.isEmpty())
        finish(m_routes.size() - 1, std::move(value));
}

bool Navigator::canPop() const
{
    // Counts routes of any kind: one page with a dialog over it gives 2, so it can pop.
    return m_routes.size() > 1;
}

bool Navigator::maybePop(Result value)
{
    if (!canPop())
        return false;
    pop(std::move(value));
    return true;
}

qsizetype Navigator::indexOf(const QWidget* widget) const
{
    // Searches from the top, so a widget inside nested routes maps to the topmost route that
    // contains it. A null widget or no match gives -1.
    for (qsizetype i = m_routes.size() - 1; i >= 0; --i) {
        const QWidget* content = m_routes[i].content;
        if (content && (content == widget || content->isAncestorOf(widget)))
            return i;
    }
    return -1;
}

bool Navigator::closeRouteOf(const QWidget* widget, Result value)
{
    const qsizetype index = widget ? indexOf(widget) : -1;
    if (index < 0)
        return false;
    finish(index, std::move(value));
    return true;
}

bool Navigator::isOpen(const QWidget* content) const
{
    return content && indexOf(content) >= 0;
}

void Navigator::finish(qsizetype index, Result value)
{
    const bool wasTop = index == m_routes.size() - 1;
    // The route is removed before showTopPage, so a page it covered shows again.
    Route route = m_routes.takeAt(index);
    if (route.host) {
        route.host->hide();
        // For a page the host is the page itself, so the page widget is deleted as well.
        route.host->deleteLater();
    }
    showTopPage();
    // The focus moves only when the closed route was on top; closing a route lower down leaves the
    // focus alone.
    if (wasTop)
        restoreFocus(route);
    // Completing comes last, after the stack, visibility and focus are settled.
    route.state->complete(std::move(value));
    Q_EMIT routesChanged();
}

QWidget* Navigator::focusInside() const
{
    // Null when the focus is outside the navigator.
    QWidget* focus = QApplication::focusWidget();
    return isAncestorOf(focus) ? focus : nullptr;
}

// Back to the control that had the focus before the route opened, when it
// still shows; else to the route now on top.
void Navigator::restoreFocus(const Route& closed)
{
    QWidget* top = topRoute();
    if (!top)
        return;
    QWidget* before = closed.focusBefore;
    if (before && before->isVisible() && (top == before || top->isAncestorOf(before)))
        before->setFocus();
    else
        top->setFocus();
}

void Navigator::removeAll()
{
    while (!m_routes.isEmpty())
        finish(m_routes.size() - 1, std::nullopt);
}

void Navigator::showTopPage()
{
    QWidget* top = currentPage();
    for (const Route& route : std::as_const(m_routes)) {
        if (route.kind == Kind::page && route.content)
            route.content->setVisible(route.content == top);
    }
    // An overlay under a page pushed over it waits hidden until that page closes.
    const qsizetype topIndex = indexOf(top);
    for (qsizetype i = 0; i < m_routes.size(); ++i) {
        const Route& route = m_routes[i];
        if (route.kind == Kind::page || !route.host)
            continue;
        // Overlays above the top page show and are raised in stack order; those below it stay
        // hidden. Example: [page A, dialog D, page B] shows B and hides A and D. With no page,
        // topIndex is -1 and every overlay shows.
        route.host->setVisible(i > topIndex);
        route.host->raise();
    }
}

// The back key: a route that answers it itself does; else an overlay that
// the back key lets go closes with nothing and a page returns to the one
// below.
void Navigator::back()
{
    if (m_routes.isEmpty())
        return;
    const Route& top = m_routes.last();
    // A content that handles the back key takes it over entirely, even as the bottom page.
    if (auto* handler = dynamic_cast<BackKeyHandler*>(top.content.data())) {
        handler->onBackKey();
        return;
    }
    if (top.kind != Kind::page) {
        if (top.closedByBackKey)
            pop();
        return;
    }
    // The last page is never popped by the back key.
    if (pageCount() > 1)
        pop();
}

QWidget* Navigator::topRoute() const
{
    return m_routes.isEmpty() ? nullptr : m_routes.last().content.data();
}

QWidget* Navigator::currentPage() const
{
    for (qsizetype i = m_routes.size() - 1; i >= 0; --i) {
        if (m_routes[i].kind == Kind::page)
            return m_routes[i].content;
    }
    return nullptr;
}

QList<QWidget*> Navigator::shownRoutes() const
{
    QList<QWidget*> shown;
    if (QWidget* page = currentPage())
        shown.append(page);
    // Uses the same rule as showTopPage, so the list matches what is visible.
    const qsizetype topIndex = indexOf(currentPage());
    for (qsizetype i = topIndex + 1; i < m_routes.size(); ++i) {
        if (m_routes[i].kind != Kind::page && m_routes[i].host)
            shown.append(m_routes[i].host);
    }
    return shown;
}

bool Navigator::isCovered(const QWidget* widget) const
{
    const qsizetype index = indexOf(widget);
    // True when any route, page or overlay, lies above the widget's route.
    return index >= 0 && index < m_routes.size() - 1;
}

int Navigator::pageCount() const
{
    return int(std::count_if(m_routes.begin(), m_routes.end(), [](const Route& r) { return r.kind == Kind::page; }));
}

void Navigator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (const Route& route : std::as_const(m_routes)) {
        // Pages fill the navigator; overlay hosts lay themselves out again.
        if (route.kind == Kind::page && route.content)
            route.content->setGeometry(rect());
        else if (auto* host = qobject_cast<OverlayHost*>(route.host.data()))
            host->relayout();
    }
}
