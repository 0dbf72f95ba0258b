/*
 * Builds a settings list row on an InkTile, sizing the row, the divider and both blocks from the
 * screen width read once at construction. A left column holds the title and an optional subtitle.
 * A right block, holding a value, a chevron or both, is made only when either is asked for. Both
 * blocks ignore the mouse, so a tap anywhere reaches the tile's handler. The size hint reports the
 * fixed row width, and painting adds a hairline divider over the tile's own fill when asked.
 */
#include "components/settingsRightSideListTile.h"

#include "components/iconView.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "core/screenSize.h"
#include "core/spacing.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

double SettingsRightSideListTile::rowWidth(double screenWidth)
{
    // For example, a screen 1200 wide gives 768, and a screen 600 wide gives 568.
    return screenWidth > 800 ? screenWidth * 2 / 3 - 32 : screenWidth - 32;
}

SettingsRightSideListTile::SettingsRightSideListTile(const QString& title, const QString& subtitle, const QString& value,
    std::function<void()> onTap, bool highlighted, const Corners& corners, bool divider, bool chevron, QWidget* parent)
    : InkTile(parent)
    , m_divider(divider)
{
    const double screen = getScreenWidth(Utils::navigatorKey());
    const bool wide = screen > 800;
    const double width = rowWidth(screen);
    // The divider is 68 shorter than the row in both cases, starting at the 16 left margin.
    m_dividerWidth = wide ? screen * 2 / 3 - 100 : screen - 100;
    // At most the row width: a list's scroll bar takes its width off the row.
    m_width = int(width);
    setMaximumWidth(m_width);
    setFill(highlighted ? Styles::accent : QColor(Qt::white));
    setCorners(corners);
    setOnTap(std::move(onTap));
    // Secondary text is white on the accent fill and muted on white.
    const QColor light = highlighted ? QColor(Qt::white) : Styles::muted;

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 4, 0);
    row->setSpacing(0);
    m_left = new QWidget;
    // Ignoring the mouse here lets a press on the text reach the tile and its ink.
    m_left->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* left = new QVBoxLayout(m_left);
    left->setContentsMargins(0, 14, 0, 14);
    left->setSpacing(2);
    left->addWidget(new MyText(title, TextStyle {.size = 18, .color = Qt::black, .letterSpacing = 0.1}));
    if (!subtitle.isEmpty())
        left->addWidget(new MyText(subtitle, TextStyle {.size = 13, .color = light}));
    m_left->setMinimumWidth(48);
    // A row with only a chevron leaves the title all but 150 of the width; otherwise the title
    // gets half, so 384 on a 768 row.
    m_left->setMaximumWidth(int(value.isEmpty() && chevron ? width - 150 : width / 2));
    row->addWidget(m_left);
    row->addStretch();
    // Without a value or a chevron, m_right stays null, and hasRightBlock() reports that.
    if (value.isEmpty() && !chevron)
        return;
    m_right = new QWidget;
    m_right->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_right->setMinimumWidth(48);
    // A lone chevron needs only 100; a value may take half the row less 35, so 349 on a 768 row.
    m_right->setMaximumWidth(int(value.isEmpty() && chevron ? 100 : width / 2 - 35));
    auto* right = new QHBoxLayout(m_right);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    // The stretch comes first, so the value and the chevron sit against the right edge.
    right->addStretch();
    if (!value.isEmpty()) {
        auto* valueView = new MyText(value, TextStyle {.size = 18, .color = light, .alignment = Qt::AlignTrailing, .maxLines = 1});
        valueView->setObjectName(QStringLiteral("value"));
        // As wide as the right block lets it: a value is cut only where the
        // row has no more room.
        valueView->setMinimumWidth(48);
        right->addWidget(valueView);
    }
    if (chevron) {
        auto* icon = new IconView(Icons::forwardIos, 20, highlighted ? QColor(Qt::white) : Styles::chevron);
        icon->setObjectName(QStringLiteral("chevron"));
        auto* holder = new QWidget;
        // The fixed 28 holder puts the 20 icon in the same place on every row.
        holder->setFixedWidth(28);
        auto* holderLayout = new QHBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        holderLayout->addWidget(icon, 0, Qt::AlignCenter);
        right->addWidget(holder);
    } else {
        // Without a chevron, the value stops 8 short of the edge instead.
        right->addSpacing(8);
    }
    row->addWidget(m_right);
}

QSize SettingsRightSideListTile::sizeHint() const
{
    // The width is always the row width computed at construction; only the height follows the
    // content.
    return {m_width, InkTile::sizeHint().height()};
}

void SettingsRightSideListTile::paintEvent(QPaintEvent* event)
{
    InkTile::paintEvent(event);
    if (!m_divider)
        return;
    QPainter painter(this);
    // The line is half a pixel high, on the tile's last half pixel.
    painter.fillRect(QRectF(16, height() - 0.5, m_dividerWidth, 0.5), Styles::divider);
}
