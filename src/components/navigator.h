#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <coroutine>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

// A page or overlay that answers the back key itself, instead of the
// navigator's rule for its kind.
class BackKeyHandler
{
public:
    virtual ~BackKeyHandler() = default;
    virtual void onBackKey() = 0;
};

// The program's one page stack inside the main window, with dialogs and
// bottom sheets laid over it in the same window. Every route completes with
// the value it is closed with; a dismissed overlay completes with nothing.
class Navigator : public QWidget
{
    Q_OBJECT
public:
    using Result = std::optional<QString>;

    // What the back key does to an overlay: what a tap outside does, or
    // close it with nothing also where a tap outside does not.
    enum class BackKey { likeTapOutside, closes };

    struct SheetOptions
    {
        bool dismissible = true;
        BackKey backKey = BackKey::likeTapOutside;
        QColor background;
        double topRadius = 16;
        // The sheet's starting and largest height as a share of the
        // navigator's height; 0 keeps the content's own height.
        double heightShare = 0;
        // With a height share: let go below this share, the sheet closes.
        double minShare = 0;
    };

    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // The navigator last made and still alive.
    static Navigator* instance();

    // Pages. The navigator owns the page from here on.
    QCoro::Task<Result> push(QWidget* page);
    // Replaces the topmost page; the replaced page completes with oldResult.
    QCoro::Task<Result> pushReplacement(QWidget* page, Result oldResult = std::nullopt);
    // Removes every route, then shows page alone.
    QCoro::Task<Result> pushAndRemoveAll(QWidget* page);

    // Overlays. With dismissible, a tap on the barrier closes them with nothing.
    QCoro::Task<Result> showDialog(QWidget* content, bool dismissible = true, BackKey backKey = BackKey::likeTapOutside);
    QCoro::Task<Result> showBottomSheet(QWidget* content, SheetOptions options);

    // Closes the topmost route, page or overlay.
    void pop(Result value = std::nullopt);
    // Pops unless the last page is all that is left.
    bool maybePop(Result value = std::nullopt);
    bool canPop() const;
    // Closes the route whose content is widget or holds it; nothing else.
    // False when no open route holds it.
    bool closeRouteOf(const QWidget* widget, Result value = std::nullopt);
    bool isOpen(const QWidget* content) const;

    QWidget* topRoute() const;
    QWidget* currentPage() const;
    int routeCount() const { return int(m_routes.size()); }
    int pageCount() const;
    int overlayCount() const { return routeCount() - pageCount(); }
    // What the window shows: the top page, then the overlays over it.
    QList<QWidget*> shownRoutes() const;
    // Whether widget lies in a route that another covers: a page pushed
    // over it, or a dialog or sheet over it.
    bool isCovered(const QWidget* widget) const;

Q_SIGNALS:
    void routesChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct State
    {
        bool done = false;
        Result value;
        std::coroutine_handle<> waiter;
        void complete(Result result);
    };

    struct Awaiter
    {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiter = handle; }
        Result await_resume() const { return state->value; }
    };

    enum class Kind { page, dialog, sheet };

    struct Route
    {
        QPointer<QWidget> content;
        QPointer<QWidget> host;
        Kind kind = Kind::page;
        bool closedByBackKey = true;
        std::shared_ptr<State> state;
        // Takes the focus back when the route closes.
        QPointer<QWidget> focusBefore;
    };

    // Completes with the value the route of state is closed with.
    static QCoro::Task<Result> awaitRoute(std::shared_ptr<State> state);
    std::shared_ptr<State> addPage(QWidget* page);
    std::shared_ptr<State> addOverlay(QWidget* content, Kind kind, bool dismissible, BackKey backKey, const SheetOptions& sheet);
    void finish(qsizetype index, Result value);
    void removeAll();
    QWidget* focusInside() const;
    void restoreFocus(const Route& closed);
    void showTopPage();
    void back();
    qsizetype indexOf(const QWidget* widget) const;
    static void name(QWidget* content);

    QList<Route> m_routes;
};

namespace Utils {
// The navigator of the whole program.
inline Navigator* navigatorKey()
{
    return Navigator::instance();
}

// Opens page on that navigator, when there is one, without waiting for it.
inline void pushPage(QWidget* page)
{
    if (Navigator* navigator = navigatorKey())
        navigator->push(page);
}
}
