#include "crm/pictureCard.h"

#include "components/imageBox.h"

#include <QLinearGradient>
#include <QPainter>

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
        QLinearGradient shade(0, height(), 0, height() * 0.3);
        shade.setColorAt(0, QColor(0, 0, 0, 170));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        painter.fillPath(roundedPath(rect(), Corners::all(12)), shade);
    }
};

}

PictureCard::PictureCard(const QString& imageUrl, QWidget* parent)
    : InkTile(parent)
    , m_picture(new ImageBox(this))
    , m_shade(new CardShade(this))
{
    transparent(m_shade);
    setFill(Styles::dark);
    setCorners(Corners::all(12));
    m_picture->setCorners(Corners::all(12));
    m_picture->setUrl(imageUrl);
    transparent(m_picture);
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
}
