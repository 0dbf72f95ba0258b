/*
 * Builds a list row from DefaultTileOptions: a leading slot, a title of fixed computed width, a
 * stretch, and a right-hand slot holding an optional trailing widget and icon, with an optional
 * divider below. The widths come from the screen width, so the title takes whatever the leading
 * and trailing parts leave. The tile's fill and ripple are kept to the row, which leaves the
 * divider outside them. Loading tiles get no tap or long press, and a title key makes the title
 * follow the language.
 */
#include "components/defaultTile.h"

#include "components/imageBox.h"
#include "components/myText.h"
#include "components/vectorAnimation.h"
#include "components/navigator.h"
#include "core/screenSize.h"
#include "core/spacing.h"
#include "localizations/lang.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

// The 1-px line after a row, drawn from start to the right end on cream.
class TileDivider : public QWidget
{
public:
    TileDivider(double start, double length)
        : m_start(start)
        , m_length(length)
    {
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Styles::cream);
        // A cream strip with a 12% dark line that starts at the leading space and is cut off at
        // the widget's right edge.
        painter.fillRect(QRectF(m_start, 0, qMin(m_length, width() - m_start), 1), Styles::withOpacity(Styles::dark, 0.12));
    }

private:
    double m_start;
    double m_length;
};

DefaultTile::DefaultTile(DefaultTileOptions options, QWidget* parent)
    : InkTile(parent)
    , m_options(std::move(options))
{
    setObjectName(m_options.titleKey.isEmpty() ? QStringLiteral("DefaultTile") : m_options.titleKey);
    const double safeWidth = getScreenWidth(Utils::navigatorKey());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(m_options.margin);
    column->setSpacing(0);
    m_row = new QWidget;
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_leading = makeLeading();
    row->addWidget(m_leading);
    m_title = new MyText(m_options.title, TextStyle {.size = 16, .color = Styles::dark, .letterSpacing = 0.15, .maxLines = 2});
    m_title->setContentsMargins(m_options.titlePadding);
    // For example, screen 390, leading 72, trailing icon shown and trailing width 0 give 390 - 32
    // - 72 - 42 - 0 = 244.
    m_title->setFixedWidth(int(titleWidth(m_options, safeWidth)));
    row->addWidget(m_title);
    row->addStretch();
    row->addWidget(makeRight());
    column->addWidget(m_row);
    if (m_options.divider)
        column->addWidget(new TileDivider(leadingSpace(m_options), safeWidth - 32));
    setFill(Styles::cream);
    setCorners(m_options.corners);
    // The lambda is evaluated each time, so the fill follows the row's current geometry and never
    // covers the divider.
    setFillRect([this] { return m_row->geometry(); });
    if (m_options.leadingType != LeadingType::loading) {
        setOnTap(m_options.onTap);
        setOnLongPress(m_options.onLongPress);
    }
    if (!m_options.titleKey.isEmpty())
        Lang::bind(this, [this] { m_title->setText(Lang::get(m_options.titleKey)); });
}

double DefaultTile::leadingSpace(const DefaultTileOptions& options)
{
    // 24 matches the empty slot width makeLeading gives a tile with no leading view.
    return options.leadingType == LeadingType::none ? 24 : options.leadingWidth;
}

double DefaultTile::titleWidth(const DefaultTileOptions& options, double safeWidth)
{
    // 42 and 16 match the right-hand slot makeRight builds, with and without the trailing icon.
    return safeWidth - 32 - leadingSpace(options) - (options.showTrailingIcon ? 42 : 16) - options.trailingWidth;
}

// A square box of the leading width less its margins, holding the view of the kind.
QWidget* DefaultTile::makeLeading()
{
    const LeadingType kind = m_options.leadingType;
    auto* slot = new QWidget;
    // The slot lets presses through to the tile, so taps on the leading view ripple the tile.
    slot->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (kind == LeadingType::none) {
        slot->setFixedWidth(24);
        return slot;
    }
    // Default margins take 30 px across, so a leading width of 72 gives a 42 px square; filled
    // network images take 20, giving 52.
    QMargins margins(18, 13, 12, 13);
    if (kind == LeadingType::networkImageFilled)
        margins = QMargins(8, 0, 12, 0);
    else if (kind == LeadingType::networkImageTyped)
        margins = QMargins(18, 0, 12, 0);
    const int side = int(m_options.leadingWidth) - margins.left() - margins.right();
    slot->setFixedWidth(int(m_options.leadingWidth));
    auto* layout = new QHBoxLayout(slot);
    layout->setContentsMargins(margins);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("leading"));
    box->setFixedSize(side, side);
    layout->addWidget(box);
    auto* inner = new QHBoxLayout(box);
    const Corners radius = Corners::all(m_options.leadingRadius);
    // The image kinds differ only in inner padding: 5 for svg, 4 for image, 0 for network and 3
    // for typed network images.
    auto image = [&](int padding) {
        auto* view = new ImageBox;
        view->setCorners(radius);
        inner->setContentsMargins(padding, padding, padding, padding);
        inner->addWidget(view);
        return view;
    };
    switch (kind) {
    case LeadingType::svg:
        image(5)->setAsset(QStringLiteral(":/assets/images/%1.svg").arg(m_options.svgName));
        break;
    case LeadingType::icon:
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(new IconView(m_options.leadingIcon, 20, Styles::readableOn(Styles::accent, Styles::cream)), 0, Qt::AlignCenter);
        break;
    case LeadingType::image:
        image(4)->setAsset(QStringLiteral(":/assets/images/") + m_options.image);
        break;
    case LeadingType::networkImage:
    case LeadingType::networkImageFilled:
        image(0)->setUrl(m_options.image);
        break;
    case LeadingType::networkImageTyped: {
        image(3)->setUrl(m_options.image);
        auto* badge = new IconView(m_options.leadingIcon, 14, Styles::accent, box);
        // The badge is a child of the box outside its layout, pinned to the bottom-right 14 px
        // corner over the image.
        badge->move(side - 14, side - 14);
        break;
    }
    case LeadingType::loading:
        inner->setContentsMargins(0, 0, 0, 0);
        // The animation is 60% of the side in integer arithmetic: a side of 42 gives 25 px.
        inner->addWidget(new VectorAnimation(QStringLiteral(":/assets/images/kelvaro_logo.svg"), QSize(side * 6 / 10, side * 6 / 10)), 0,
            Qt::AlignCenter);
        break;
    case LeadingType::none:
        break;
    }
    return slot;
}

QWidget* DefaultTile::makeRight()
{
    auto* right = new QWidget;
    right->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The 42 is the icon holder's 4 + 16 margins plus the 22 px icon; without the icon, 16 px of
    // spacing takes its place.
    const double width = m_options.trailingWidth + (m_options.showTrailingIcon ? 42 : 16);
    right->setFixedWidth(int(width));
    auto* layout = new QHBoxLayout(right);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    if (m_options.trailing) {
        // The trailing widget is forced to exactly the trailing width that titleWidth assumed.
        m_options.trailing->setFixedWidth(int(m_options.trailingWidth));
        layout->addWidget(m_options.trailing);
    }
    if (m_options.showTrailingIcon) {
        auto* icon = new IconView(m_options.trailingIcon, 22, m_options.trailingIconColor.value_or(Styles::trailingIcon));
        icon->setObjectName(QStringLiteral("trailingIcon"));
        auto* holder = new QWidget;
        auto* holderLayout = new QHBoxLayout(holder);
        holderLayout->setContentsMargins(4, 16, 16, 16);
        holderLayout->addWidget(icon);
        layout->addWidget(holder);
    } else {
        layout->addSpacing(16);
    }
    return right;
}
