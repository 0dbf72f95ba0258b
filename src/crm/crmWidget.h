#pragma once

#include "components/drawerHost.h"

#include <QPointer>
#include <QVariantAnimation>
#include <qcoro/qcorotask.h>

class CrmDrawer;
class DrawerScrim;
class EdgeSwipeArea;

// The manager's whole screen: the drawer of back-office pages and the page
// of the chosen entry. Wider than 800 the drawer is docked at a third of
// the width; otherwise it slides in, 300 wide, over a dark scrim. The page
// is kept across redraws and layout changes and made anew only when
// another entry is chosen.
class CrmWidget : public DrawerHost
{
    Q_OBJECT
public:
    static constexpr int wideAbove = 800;
    static constexpr int slideInWidth = 300;

    explicit CrmWidget(QWidget* parent = nullptr);

    bool isTablet() const { return width() > wideAbove; }
    bool drawerSlidesIn() const override { return !isTablet(); }
    void openDrawer() override;
    QWidget* coveredPage() const override { return drawerSlidesIn() && m_opening > 0 ? m_page.data() : nullptr; }
    void closeDrawer();
    // How far the slide-in drawer is out: 0 closed, 1 open.
    double drawerOpening() const { return m_opening; }

    int selectedIndex() const { return m_selectedIndex; }
    QWidget* page() const { return m_page; }
    CrmDrawer* drawer() const { return m_drawer; }
    void choose(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> _refresh();
    QCoro::Task<void> signOut();
    void redraw();
    void place();
    void slideTo(double opening);
    void setOpening(double opening);

    int m_selectedIndex = 0;
    int m_shownIndex = -1;
    QPointer<QWidget> m_page;
    CrmDrawer* m_drawer = nullptr;
    QWidget* m_line;
    DrawerScrim* m_scrim;
    EdgeSwipeArea* m_edge;
    QVariantAnimation m_slide;
    double m_opening = 0;
    bool m_wide = false;
};
