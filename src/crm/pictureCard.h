#pragma once

#include "components/inkTile.h"

class ImageBox;
class QWidget;

// A square card of the back-office grids: a picture filling it, a dark
// shade rising from its bottom, and what the layout set on it on top.
class PictureCard : public InkTile
{
    Q_OBJECT
public:
    explicit PictureCard(const QString& imageUrl, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return {120, 120}; }

    // Lets taps through to the card.
    static QWidget* transparent(QWidget* widget);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ImageBox* m_picture;
    QWidget* m_shade;
};
