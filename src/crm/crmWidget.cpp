/*
 * Lays out the manager's hub: a drawer of page entries and the chosen page. When the widget is
 * wide they sit side by side; when narrow the drawer is a panel that slides in over a scrim.
 * m_opening, from 0 to 1, drives the narrow layout. The animation, the edge swipe and the scrim's
 * tap all change it through setOpening, which runs place again. choose and _refresh both end in
 * redraw. redraw rebuilds the drawer every time but builds a new page only when the selection has
 * changed.
 */
#include "crm/crmWidget.h"

#include "components/accessibleControl.h"
#include "components/dialogs.h"
#include "components/firstFrame.h"
#include "crm/crmDrawer.h"
#include "core/styles.h"
#include "crm/crmPages.h"
#include "localizations/lang.h"
#include "models/branch.h"
#include "models/member.h"

#include <QMouseEvent>
#include <QPainter>

// The dark layer over the page while the drawer slides in; a tap closes it.
class DrawerScrim : public QWidget, public AccessibleControl
{
public:
    DrawerScrim(std::function<void()> onTap, QWidget* parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("scrim"));
    }

    void setOpacity(double opacity)
    {
        m_opacity = opacity;
        update();
    }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleText() const override { return Lang::get(QStringLiteral("close")); }
    bool canPress() const override { return true; }
    void press() override { m_onTap(); }

protected:
    // Alpha scales with the opening: 138 of 255 when fully open, 0 when closed.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, int(138 * m_opacity))); }
    void mouseReleaseEvent(QMouseEvent*) override { m_onTap(); }

private:
    std::function<void()> m_onTap;
    double m_opacity = 0;
};

// A thin strip along the left edge: dragging from it pulls the drawer out.
// It stays while a drag lasts, so that the drag's moves and release reach it.
class EdgeSwipeArea : public QWidget
{
public:
    static constexpr int width = 20;

    EdgeSwipeArea(std::function<void(double)> onDrag, std::function<void(bool)> onRelease, QWidget* parent)
        : QWidget(parent)
        , m_onDrag(std::move(onDrag))
        , m_onRelease(std::move(onRelease))
    {
        setObjectName(QStringLiteral("edgeSwipe"));
    }

    bool dragging() const { return m_dragging; }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Uses the global x, so moves past the 20-pixel strip still measure from where the press
        // began.
        m_start = event->globalPosition().x();
        m_dragging = true;
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_dragging)
            m_onDrag(pulled(event));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Clears the flag and reads its old value in one step. A release that did not start with a
        // press on this strip does nothing.
        if (!std::exchange(m_dragging, false))
            return;
        // Past 0.3 of the panel's width the drawer finishes opening; otherwise it slides back. A
        // 120-pixel drag gives 0.4 and opens it.
        m_onRelease(pulled(event) > 0.3);
    }

private:
    double pulled(const QMouseEvent* event) const
    {
        // A press at 5 and a move to 155 give 150/300 = 0.5. A drag to the left would go negative
        // and is clamped to 0.
        return qBound(0.0, (event->globalPosition().x() - m_start) / CrmWidget::slideInWidth, 1.0);
    }

    std::function<void(double)> m_onDrag;
    std::function<void(bool)> m_onRelease;
    double m_start = 0;
    bool m_dragging = false;
};

CrmWidget::CrmWidget(QWidget* parent)
    : DrawerHost(parent)
    , m_line(new QWidget(this))
    , m_scrim(new DrawerScrim([this] { closeDrawer(); }, this))
    , m_edge(new EdgeSwipeArea([this](double pulled) { setOpening(pulled); }, [this](bool open) { slideTo(open ? 1 : 0); }, this))
    , m_slide(this)
{
    setObjectName(QStringLiteral("CrmWidget"));
    Styles::setGround(this, Styles::officeGrey);
    Styles::setGround(m_line, Styles::divider);
    m_slide.setDuration(250);
    m_slide.setEasingCurve(QEasingCurve::OutCubic);
    // Every animation step goes through setOpening, so a slide moves the panel and the scrim the
    // same way a drag does.
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setOpening(value.toDouble()); });
    // place dereferences m_drawer and m_page, so both must exist before the first resize reaches
    // it.
    redraw();
    loadAfterFirstFrame(this, [this] { return _refresh(); });
}

QCoro::Task<void> CrmWidget::_refresh()
{
    QPointer<CrmWidget> self(this);
    const MyResult reply = co_await Branch::requestBranchInMemberId();
    // self becomes null if the widget was destroyed during the await. A failed reply keeps the
    // current branch and drawer.
    if (!self || !reply.status)
        co_return;
    if (std::optional<Branch> branch = reply.dataToBranch()) {
        // Utils::branch is shared state; redraw rebuilds the drawer from it.
        Utils::branch = std::move(*branch);
        redraw();
    }
}

void CrmWidget::choose(int index)
{
    if (index == CrmPages::signOut) {
        // The task is started and not awaited; signOut deals with the answer itself.
        QCoro::Task<void> question = signOut();
        Q_UNUSED(question);
        return;
    }
    m_selectedIndex = index;
    redraw();
    // A docked drawer stays in place; a slide-in drawer closes once an entry is chosen.
    if (!isTablet())
        closeDrawer();
}

QCoro::Task<void> CrmWidget::signOut()
{
    QPointer<CrmWidget> self(this);
    const std::optional<QString> answer = co_await showYesNoDialog(QString(), Lang::get(QStringLiteral("answer_logout")),
        Lang::get(QStringLiteral("logout")), Lang::get(QStringLiteral("cancel")));
    // Only an explicit "yes" removes the member, and only while this widget still exists.
    if (self && answer == QLatin1String("yes"))
        co_await Member::remove();
}

void CrmWidget::redraw()
{
    // A tap on one of its entries may have led here.
    if (m_drawer) {
        // hide and deleteLater are used instead of delete, because this call may be running inside
        // the old drawer's own tap handler.
        m_drawer->hide();
        m_drawer->deleteLater();
    }
    m_drawer = new CrmDrawer(Utils::branch, m_selectedIndex, [this](int index) { choose(index); }, this);
    // m_shownIndex starts at -1, so the first redraw always builds a page.
    if (m_shownIndex != m_selectedIndex) {
        // m_page is a QPointer. If the page was already destroyed it reads null, and deleting null
        // does nothing.
        delete m_page;
        m_page = CrmPages::make(m_selectedIndex);
        m_page->setParent(this);
        m_shownIndex = m_selectedIndex;
    }
    place();
    // setParent leaves a widget hidden, so a newly parented page needs show.
    m_page->show();
}

void CrmWidget::resizeEvent(QResizeEvent*)
{
    place();
}

void CrmWidget::place()
{
    const bool wide = isTablet();
    const int w = width();
    const int h = height();
    // At 1200 wide the drawer takes 400, the divider line sits at x 400, and the page starts at
    // 401 with 799 of width.
    const int panel = w / 3;
    m_line->setVisible(wide);
    // The strip shows only while the drawer is fully closed or while a drag that began on it is
    // still going.
    m_edge->setVisible(!wide && (m_opening == 0 || m_edge->dragging()));
    m_scrim->setVisible(!wide && m_opening > 0);
    m_drawer->setVisible(wide || m_opening > 0);
    if (wide) {
        m_drawer->setGeometry(0, 0, panel, h);
        m_line->setGeometry(panel, 0, 1, h);
        m_page->setGeometry(panel + 1, 0, w - panel - 1, h);
    } else {
        m_page->setGeometry(0, 0, w, h);
        m_edge->setGeometry(0, 0, EdgeSwipeArea::width, h);
        m_scrim->setGeometry(0, 0, w, h);
        m_scrim->setOpacity(m_opening);
        // x = 300 × (opening − 1): −300 when closed, −150 when half open, 0 when open.
        m_drawer->setGeometry(int(slideInWidth * (m_opening - 1)), 0, slideInWidth, h);
    }
    // This stacking order keeps the drawer above the scrim, the scrim above the strip, and the
    // page at the bottom.
    m_page->lower();
    m_edge->raise();
    m_scrim->raise();
    m_drawer->raise();
    // Emits only when the width crosses the 800 threshold. m_wide starts false, so the first wide
    // layout also emits.
    if (wide != std::exchange(m_wide, wide))
        Q_EMIT drawerLayoutChanged();
}

void CrmWidget::openDrawer()
{
    if (!isTablet())
        slideTo(1);
}

void CrmWidget::closeDrawer()
{
    slideTo(0);
}

void CrmWidget::slideTo(double opening)
{
    // Stopping and restarting from the current opening lets a tap during a slide turn back from
    // wherever the panel is.
    m_slide.stop();
    m_slide.setStartValue(m_opening);
    m_slide.setEndValue(opening);
    m_slide.start();
}

void CrmWidget::setOpening(double opening)
{
    m_opening = opening;
    place();
}
