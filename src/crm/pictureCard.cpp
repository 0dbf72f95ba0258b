/*
 * Builds a picture card from three stacked children: the image, a shading gradient, and a content
 * widget that receives the caller's layout. On each resize all three are sized to the card, and
 * all of them let mouse events through to the InkTile. Later siblings paint over earlier ones, so
 * the content sits over the shade and the shade over the picture. fitLines and fit reduce one
 * text's line count until the content's layout fits the card's height.
 */
#include "crm/pictureCard.h"

#include "components/iconView.h"
#include "components/imageBox.h"
#include "components/myText.h"

#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

class CardShade : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The gradient runs from the bottom edge, black at alpha 170, to fully clear at 30% of the
        // height from the top; above that point the shade stays clear.
        QLinearGradient shade(0, height(), 0, height() * 0.3);
        shade.setColorAt(0, QColor(0, 0, 0, 170));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        // It uses the same radius of 12 as the card and the picture, so the shade keeps their
        // corners.
        painter.fillPath(roundedPath(rect(), Corners::all(12)), shade);
    }
};

}

PictureCard::PictureCard(const QString& imageUrl, QWidget* parent)
    : InkTile(parent)
    , m_picture(new ImageBox(this))
    , m_shade(new CardShade(this))
    , m_content(transparent(new QWidget(this)))
{
    transparent(m_shade);
    setFill(Styles::dark);
    setCorners(Corners::all(12));
    m_picture->setCorners(Corners::all(12));
    m_picture->setUrl(imageUrl);
    transparent(m_picture);
}

QString PictureCard::accessibleText() const
{
    QStringList texts;
    // findChildren walks all descendants. Hidden ones are skipped, and only static-text controls
    // and icons add to the text.
    for (const QWidget* widget : m_content->findChildren<QWidget*>()) {
        const auto* label = dynamic_cast<const AccessibleControl*>(widget);
        if (!widget->isVisibleTo(this))
            continue;
        if (label && label->accessibleRole() == QAccessible::StaticText)
            texts << label->accessibleText();
        else if (qobject_cast<const IconView*>(widget))
            texts << widget->accessibleName();
    }
    // Empty texts and names are dropped so no bare separators appear.
    texts.removeAll(QString());
    return texts.join(QStringLiteral(", "));
}

QWidget* PictureCard::transparent(QWidget* widget)
{
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

void PictureCard::resizeEvent(QResizeEvent* event)
{
    InkTile::resizeEvent(event);
    m_picture->setGeometry(rect());
    m_shade->setGeometry(rect());
    m_content->setGeometry(rect());
    // Height follows width, so the fitted text is measured again on every resize.
    fit();
}

void PictureCard::fitLines(MyText* text)
{
    m_fitted = text;
    // The text's own maxLines becomes the most lines it can get back on later fits.
    m_fitLines = text->style().maxLines;
    fit();
}

void PictureCard::fit()
{
    if (!m_fitted || !m_content->layout())
        return;
    // Each fit starts again from m_fitLines, so a card that grows regains lines. For example, when
    // 3 lines do not fit, 2 and then 1 are tried, and the text stays at 1 even if that still
    // overflows.
    for (int lines = m_fitLines; lines >= 1; --lines) {
        m_fitted->setMaxLines(lines);
        if (m_content->layout()->totalHeightForWidth(width()) <= height())
            return;
    }
}
