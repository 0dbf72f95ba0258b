/*
 * Stacks a 76 by 76 logo image tinted cream above a centred name, inside the given padding.
 */
#include "components/logoWithNamed.h"

#include "components/imageBox.h"
#include "components/myText.h"

#include <QVBoxLayout>

LogoWithNamed::LogoWithNamed(const QMargins& padding, const QString& name, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding);
    column->setSpacing(0);
    auto* logo = new ImageBox;
    logo->setAsset(QStringLiteral(":/assets/images/kelvaro-logo-brown-transparent.png"));
    // The tint recolours the image so the logo matches the cream text.
    logo->setTint(Styles::cream);
    logo->setFixedSize(76, 76);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    // This leaves 20 pixels between logo and name, since the column itself adds no spacing.
    column->addSpacing(8 + 12);
    auto* title = new MyText(name, TextStyle {.weight = 300, .size = 16, .color = Styles::cream, .letterSpacing = 0.75, .alignment = Qt::AlignHCenter});
    title->setObjectName(QStringLiteral("name"));
    column->addWidget(title);
}
