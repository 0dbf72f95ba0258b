#pragma once

#include "components/inkTile.h"

class ImageBox;
class MyText;
class QWidget;

// A square card of the back-office grids: a picture filling it, a dark
// shade rising from its bottom, and on top the content, which fills the
// card and takes the card's layout. The card itself has no layout, so its
// height follows its width whatever the content holds.
class PictureCard : public InkTile
{
    Q_OBJECT
public:
    explicit PictureCard(const QString& imageUrl, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return {120, 120}; }
    // The visible texts, painted labels (prices) and named icons (hidden)
    // in reading order.
    QString accessibleText() const override;

    // Where the card's texts and badges go; it lets taps through.
    QWidget* content() const { return m_content; }

    // text of the content gives up lines, down to one, while the content
    // would not fit the card.
    void fitLines(MyText* text);

    // Lets taps through to the card.
    static QWidget* transparent(QWidget* widget);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    ImageBox* m_picture;
    QWidget* m_shade;
    QWidget* m_content;
    MyText* m_fitted = nullptr;
    int m_fitLines = 0;
};
