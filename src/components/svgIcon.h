#pragma once

#include <QWidget>

class ImageBox;

// An SVG in a box of size with padding: an asset, or from the network.
class SvgIcon : public QWidget
{
    Q_OBJECT
public:
    SvgIcon(const QString& path, bool network, double size = 24, double padding = 5, QWidget* parent = nullptr);

private:
    ImageBox* m_image;
};
