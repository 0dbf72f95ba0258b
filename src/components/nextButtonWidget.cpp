/*
 * Builds a NextButton with the accent fill, white text and an upper-case title, then hands it to
 * BottomButtonBar with the bar's fixed numbers and an accent glow.
 */
#include "components/nextButtonWidget.h"

#include "components/nextButton.h"
#include "core/utils.h"

NextButtonWidget::NextButtonWidget(const QString& title, std::function<void()> onTap, QWidget* parent)
    : BottomButtonBar(make(title, std::move(onTap)), 48, 16, glow(Styles::accent), parent)
{
}

NextButton* NextButtonWidget::make(const QString& title, std::function<void()> onTap)
{
    NextButtonLook look;
    look.activeBackgroundColor = Styles::accent;
    look.activeFontColor = Qt::white;
    // On mobile the trailing arrow is transparent, so it is hidden but still takes its room.
    look.trailingIconColor = Utils::isMobile() ? QColor(Qt::transparent) : QColor(Qt::white);
    look.trailingIconSize = 16.8;
    look.upperCase = true;
    auto* button = new NextButton(std::move(onTap), title, look);
    button->setCorners(Corners::bottom(24));
    return button;
}
