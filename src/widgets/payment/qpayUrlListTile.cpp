/*
 * Lays out one bank row of the QPay sheet: a 24-pixel logo with rounded corners loaded from the
 * link's logo address, the bank name clipped to one line and taking the spare width, and a
 * chevron. A tap anywhere on the tile runs the given callback.
 */
#include "widgets/payment/qpayUrlListTile.h"

#include "components/iconView.h"
#include "components/imageBox.h"
#include "components/myText.h"
#include "core/spacing.h"

#include <QHBoxLayout>

QpayUrlListTile::QpayUrlListTile(const QpayUrl& url, std::function<void()> onTap, QWidget* parent)
    : InkTile(parent)
{
    setObjectName(QStringLiteral("QpayUrlListTile"));
    // The height of 56 matches qpayRowHeight, which QpaySheet::initialSize uses to size the sheet.
    setFixedHeight(56);
    setOnTap(std::move(onTap));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(flex2), 0, int(flex2), 0);
    row->setSpacing(int(flex2));
    auto* logo = new ImageBox;
    logo->setFixedSize(24, 24);
    logo->setCorners(Corners::all(4));
    logo->setUrl(url.logo);
    row->addWidget(logo);
    row->addWidget(new MyText(url.name, TextStyle { .size = 15, .color = Styles::dark, .maxLines = 1 }), 1);
    row->addWidget(new IconView(Icons::chevronRight, 20, Styles::chevron));
}
