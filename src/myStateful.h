#pragma once

#include "components/navigator.h"
#include "core/enums.h"

#include <QPointer>
#include <functional>
#include <optional>
#include <QWidget>

class SplashWidget;
class QVBoxLayout;

// The shell: the splash until loading is over, then the page for the
// member's role, with tabs and a bottom bar for customers and cooks.
class MyStatefulWidget : public QWidget, public BackKeyHandler
{
    Q_OBJECT
public:
    explicit MyStatefulWidget(QWidget* parent = nullptr);

    int selectedTab() const { return m_selected; }
    void onItemTapped(int index);
    void onBackKey() override;

    // Replaces the navigation stack by a fresh shell; the splash runs again.
    static void routeHome();

private:
    void rebuild();
    void followMember();
    static QString shownMember();
    QWidget* rolePage();
    bool hasTabs() const;

    QVBoxLayout* m_layout;
    QPointer<SplashWidget> m_splash;
    QPointer<QWidget> m_page;
    int m_selected = 0;
    QString m_member;
    // The role and tab whose page is shown; a redraw keeps that page.
    std::optional<std::pair<MemberRole, int>> m_shownTab;
    bool m_menusFilled = false;
};

// The makers of the four tab pages for the signed-in role; only the shown
// tab's page is made.
QList<std::function<QWidget*()>> mainWidgets();
