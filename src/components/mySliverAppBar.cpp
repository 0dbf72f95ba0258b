/*
 * Builds a page app bar. Its leading slot holds a back button, a given leading widget or a hidden
 * menu button, next to an optional trailing widget and a one-line title. The parts are children
 * placed by hand in placeParts, which reruns on resize and on layout requests, so a stretched bar
 * keeps them in its bottom 56 pixels. The menu button shows only while the DrawerHost found on
 * show reports that its drawer slides in, and it follows that host's drawerLayoutChanged.
 */
#include "components/mySliverAppBar.h"

#include "components/barTitle.h"
#include "components/button.h"
#include "components/drawerHost.h"
#include "components/myIconButton.h"
#include "components/myText.h"

#include <QPainter>

// A transparent back button with a small icon and a text label, both in office blue.
static Button* sliverBackButton(std::function<void()> onTap)
{
    ButtonOptions o;
    o.backgroundColor = Qt::transparent;
    o.fontColor = Styles::officeBlue;
    o.key = QStringLiteral("back");
    o.leadingIcon = Icons::back;
    o.leadingIconColor = Styles::officeBlue;
    o.leadingIconSize = 20;
    o.leadingPadding = QMargins(8, 8, 0, 8);
    o.title = QStringLiteral("Буцах");
    o.titlePadding = QMargins(4, 8, 12, 8);
    return new Button(std::move(onTap), o);
}

MySliverAppBar::MySliverAppBar(const QString& title, MySliverAppBarOptions options, QWidget* parent)
    : QWidget(parent)
    , m_trailing(options.trailing)
{
    setObjectName(QStringLiteral("MySliverAppBar"));
    setFixedHeight(56);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (options.showBackButton) {
        m_back = sliverBackButton(options.onBackButtonTap);
        m_left = m_back;
        // The back button takes the leading place; an unused leading view goes.
        delete options.leading;
    } else if (options.leading) {
        m_left = options.leading;
    } else {
        // The lambda reads m_host, a QPointer, so a tap after the host is gone does nothing. The
        // button stays hidden until followDrawerHost decides otherwise.
        m_menu = new MyIconButton(Icons::menu, IconButtonLook {.backgroundColor = Qt::transparent, .iconColor = Styles::officeBlue, .key = QStringLiteral("menu"), .onTap = [this] {
            if (m_host)
                m_host->openDrawer();
        }, .padding = QMargins(16, 8, 16, 8)});
        m_menu->hide();
        m_left = m_menu;
    }
    // Leading and trailing views are reparented but put in no layout, so placeParts gives them
    // their geometry.
    if (m_left)
        m_left->setParent(this);
    if (m_trailing)
        m_trailing->setParent(this);
    m_title = new MyText(title, TextStyle {.weight = 600, .size = 18, .color = Styles::muted, .alignment = Qt::AlignHCenter, .maxLines = 1}, this);
    m_title->setObjectName(QStringLiteral("title"));
}

void MySliverAppBar::setStretch(int pixels)
{
    // Negative values count as 0, so the bar is never lower than 56.
    setFixedHeight(56 + qMax(0, pixels));
}

// A part that needs another size, e.g. a button whose title changed, is
// placed again.
bool MySliverAppBar::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        placeParts();
    return QWidget::event(event);
}

void MySliverAppBar::resizeEvent(QResizeEvent*)
{
    placeParts();
}

// The two ends are pushed apart; the title keeps its size and stays in the
// toolbar row at the bottom of a stretched bar, centred where it can be.
void MySliverAppBar::placeParts()
{
    // top is where the 56-high toolbar row starts: a height of 76 puts it at 20.
    const int top = height() - 56;
    int leading = 16;
    int trailing = 16;
    if (m_left && !m_left->isHidden()) {
        const QSize hint = m_left->sizeHint();
        m_left->setGeometry(0, top + (56 - hint.height()) / 2, hint.width(), hint.height());
        // The title keeps at least 16 clear of each end, more when the part at that end is wider.
        leading = qMax(leading, hint.width());
    }
    if (m_trailing) {
        const QSize hint = m_trailing->sizeHint();
        m_trailing->setGeometry(width() - hint.width(), top + (56 - hint.height()) / 2, hint.width(), hint.height());
        trailing = qMax(trailing, hint.width());
    }
    m_title->setGeometry(barTitleRect(QRect(0, top, width(), 56), leading, trailing, m_title->sizeHint().width()));
}

void MySliverAppBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_menu)
        followDrawerHost();
}

// A page moved into another layout of its hub is shown again there.
void MySliverAppBar::followDrawerHost()
{
    DrawerHost* host = DrawerHost::of(this);
    if (host != m_host) {
        if (m_host)
            disconnect(m_host, nullptr, this, nullptr);
        m_host = host;
        if (host)
            connect(host, &DrawerHost::drawerLayoutChanged, this, &MySliverAppBar::updateMenuButton);
    }
    updateMenuButton();
}

void MySliverAppBar::updateMenuButton()
{
    m_menu->setVisible(m_host && m_host->drawerSlidesIn());
    // Runs placeParts again, because showing or hiding the menu changes the leading width.
    resizeEvent(nullptr);
}

void MySliverAppBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Styles::officeGrey);
    // A half-pixel dark line marks the bottom edge.
    painter.fillRect(QRectF(0, height() - 0.5, width(), 0.5), QColor(0, 0, 0, 40));
}
