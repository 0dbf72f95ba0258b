/*
 * Builds a 44-high drawer row: a 16 gap, an icon on a rounded coloured square, another 16 gap,
 * then a title of fixed width, with the rest of the width left empty by a stretch. Two local
 * widgets do the painting. The square fills its rect with 6-radius corners, and the title draws
 * its text and then, when asked, a hairline along its own bottom. The divider therefore starts
 * under the title rather than at the tile's edge, and ends where the title's fixed width ends.
 */
#include "components/settingsSideListTile.h"

#include "components/myText.h"
#include "components/navigator.h"
#include "core/screenSize.h"
#include "core/spacing.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

double SettingsSideListTile::titleWidth(double screenWidth)
{
    // A screen 1200 wide gives 292; any screen of 800 or less gives 192.
    return screenWidth > 800 ? screenWidth / 3 - 108 : 192;
}

// The coloured square behind the drawer icon.
class SideTileIconSquare : public QWidget
{
public:
    explicit SideTileIconSquare(const QColor& colour)
        : m_colour(colour)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The corners are rounded to 6 whatever the square's size; the 20 icon in 4 margins makes
        // the square about 28.
        painter.fillPath(roundedPath(rect(), Corners::all(6)), m_colour);
    }

private:
    QColor m_colour;
};

// The title box with its optional bottom line.
class SideTileTitle : public MyText
{
public:
    SideTileTitle(const QString& title, const TextStyle& style, bool divider)
        : MyText(title, style)
        , m_divider(divider)
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        MyText::paintEvent(event);
        if (!m_divider)
            return;
        QPainter painter(this);
        // The line spans only the title's own width, so it stops where the fixed title width ends.
        painter.fillRect(QRectF(0, height() - 0.5, width(), 0.5), Styles::divider);
    }

private:
    bool m_divider;
};

SettingsSideListTile::SettingsSideListTile(Icon icon, const QString& title, std::function<void()> onTap, bool selected,
    const Corners& corners, bool divider, const QColor& iconBackground, QWidget* parent)
    : InkTile(parent)
{
    // The height is fixed, so the title's expanding height fills the row and its bottom line lies
    // at the tile's bottom edge.
    setFixedHeight(44);
    setFill(selected ? Styles::drawerSelected : QColor(Qt::white));
    setCorners(corners);
    setOnTap(std::move(onTap));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* square = new SideTileIconSquare(iconBackground);
    // The square ignores the mouse, so taps on it reach the tile's handler.
    square->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* squareLayout = new QHBoxLayout(square);
    squareLayout->setContentsMargins(4, 4, 4, 4);
    squareLayout->addWidget(new IconView(icon, 20, Qt::white));
    row->addSpacing(16);
    row->addWidget(square, 0, Qt::AlignVCenter);
    row->addSpacing(16);
    auto* titleView = new SideTileTitle(title, TextStyle {.size = 16, .color = selected ? QColor(Qt::white) : QColor(Qt::black), .letterSpacing = 0.1}, divider);
    titleView->setObjectName(QStringLiteral("title"));
    // Every row gets the same title width from the screen, so titles and their dividers line up
    // down the drawer.
    titleView->setFixedWidth(int(titleWidth(getScreenWidth(Utils::navigatorKey()))));
    // A fixed width keeps long titles from widening the row; the expanding height keeps the
    // divider at the row's bottom.
    titleView->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    row->addWidget(titleView);
    row->addStretch();
}
