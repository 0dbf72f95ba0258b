#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class DrawerHost;
class MyText;

struct MySliverAppBarOptions
{
    std::function<void()> onBackButtonTap {};
    bool showBackButton = false;
    QWidget* trailing = nullptr;
    // Stands at the left when there is no back button, e.g. the hub's
    // drawer button in its narrow layout.
    QWidget* leading = nullptr;
};

// The pinned app bar of the back-office pages, 56 high on light grey; it
// grows while the page is pulled beyond its top. Without a back button or
// leading view it shows a menu button while its page stands in a hub whose
// drawer slides in.
class MySliverAppBar : public QWidget
{
    Q_OBJECT
public:
    explicit MySliverAppBar(const QString& title, MySliverAppBarOptions options = {}, QWidget* parent = nullptr);

    // Extra height while the page is pulled down (0 at rest).
    void setStretch(int pixels);
    QWidget* backButton() const { return m_back; }
    MyText* titleView() const { return m_title; }
    QWidget* menuButton() const { return m_menu; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeParts();
    void followDrawerHost();
    void updateMenuButton();

    QWidget* m_left = nullptr;
    QWidget* m_back = nullptr;
    QWidget* m_trailing = nullptr;
    QWidget* m_menu = nullptr;
    QPointer<DrawerHost> m_host;
    MyText* m_title;
};
