/*
 * Frames an ImageBox in a fixed square, inset by padding on every side, and loads path as a URL
 * when network is set, else as an asset.
 */
#include "components/svgIcon.h"

#include "components/imageBox.h"

#include <QHBoxLayout>

SvgIcon::SvgIcon(const QString& path, bool network, double size, double padding, QWidget* parent)
    : QWidget(parent)
    , m_image(new ImageBox)
{
    // int() truncates, so a size of 24.9 gives 24.
    setFixedSize(int(size), int(size));
    auto* layout = new QHBoxLayout(this);
    const int p = int(padding);
    layout->setContentsMargins(p, p, p, p);
    layout->addWidget(m_image);
    if (network)
        m_image->setUrl(path);
    else
        m_image->setAsset(path);
}
