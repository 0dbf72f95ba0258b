#pragma once

#include "components/cardTile.h"

#include <QString>

class ImageBox;
class MyText;
class Scrim;

// A gift card's or voucher's picture on a coloured rounded card with its
// status label over it on a scrim; keeps the ground and the label when the picture
// fails. As high as its width over aspect.
class StatusPictureCard : public CardTile
{
    Q_OBJECT
public:
    struct Look
    {
        double aspect = 1.0;
        QMargins inset {};
        // The label's distance from the card's top and its left (or right) side.
        QPoint labelOffset {};
        bool labelAtRight = false;
    };

    StatusPictureCard(const QString& imageUrl, qint64 status, Look look, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return QSize(320, heightForWidth(320)); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Look m_look;
    ImageBox* m_image;
    Scrim* m_scrim;
    MyText* m_label;
};
