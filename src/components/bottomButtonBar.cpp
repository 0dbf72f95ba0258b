/*
 * Places one button in a vertical layout with equal margins on every side, and paints the dark
 * ground plus, when given, a glow around the button's rectangle with rounded bottom corners.
 */
#include "components/bottomButtonBar.h"

#include "components/button.h"

#include <QPainter>
#include <QVBoxLayout>

BottomButtonBar::BottomButtonBar(Button* button, double height, double margin, std::optional<BoxShadow> glow, QWidget* parent)
    : QWidget(parent)
    , m_button(button)
    , m_glow(std::move(glow))
{
    auto* layout = new QVBoxLayout(this);
    // The margin and the minimum height are truncated to whole pixels.
    const int m = int(margin);
    layout->setContentsMargins(m, m, m, m);
    button->setParent(this);
    button->setMinimumHeight(int(height));
    QSizePolicy grows(QSizePolicy::Expanding, QSizePolicy::Minimum);
    grows.setHeightForWidth(true);
    // The button fills the width, and with height-for-width set on both it and the bar, a wrapped
    // title can make both taller.
    button->setSizePolicy(grows);
    layout->addWidget(button);
    QSizePolicy fits(QSizePolicy::Preferred, QSizePolicy::Fixed);
    fits.setHeightForWidth(true);
    setSizePolicy(fits);
}

void BottomButtonBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Styles::dark);
    if (m_glow)
        BoxDecoration {Qt::transparent, Corners::bottom(24), m_glow}.paint(painter, m_button->geometry());
}
