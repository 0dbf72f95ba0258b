#pragma once

#include "components/iconView.h"
#include "components/inkTile.h"
#include "core/enums.h"

#include <QMargins>
#include <optional>

class MyText;

struct DefaultTileOptions
{
    LeadingType leadingType = LeadingType::icon;
    // File name without ".svg" of an image under assets/images/.
    QString svgName {};
    // An image file under assets/images/, or a network URL.
    QString image {};
    Icon leadingIcon = Icons::none;
    QString title {};
    QWidget* trailing = nullptr;
    Icon trailingIcon = Icons::chevronRight;
    double trailingWidth = 0;
    Corners corners = Corners::all(8);
    std::function<void()> onTap {};
    std::function<void()> onLongPress {};
    bool showTrailingIcon = true;
    QMargins margin {};
    std::optional<QColor> trailingIconColor {};
    QMargins titlePadding {0, 16, 0, 16};
    double leadingRadius = 15;
    double leadingWidth = 60;
    bool divider = false;
    // A translation key: the title follows the language.
    QString titleKey {};
};

// The list row of the settings tab and the profile, laid out on the safe width.
class DefaultTile : public InkTile
{
    Q_OBJECT
public:
    explicit DefaultTile(DefaultTileOptions options, QWidget* parent = nullptr);

    // Safe width less 32, the leading part, the trailing icon and the trailing width.
    static double titleWidth(const DefaultTileOptions& options, double safeWidth);
    // Where the divider starts: the leading width, or 24 without a leading view.
    static double leadingSpace(const DefaultTileOptions& options);

    MyText* titleView() const { return m_title; }
    QWidget* leadingBox() const { return m_leading; }

private:
    QWidget* makeLeading();
    QWidget* makeRight();

    DefaultTileOptions m_options;
    QWidget* m_row = nullptr;
    QWidget* m_leading = nullptr;
    MyText* m_title = nullptr;
};
