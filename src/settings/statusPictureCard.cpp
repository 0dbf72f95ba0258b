/*
 * A rounded dark card with a shadow, drawn by CardTile, that holds a picture, a scrim and an
 * upper-case status label from Voucher::statusKey. Each resize lays all three out inside
 * cardRect(), and the scrim follows the label's final position.
 */
#include "settings/statusPictureCard.h"

#include "components/imageBox.h"
#include "components/myText.h"
#include "components/scrim.h"
#include "localizations/lang.h"
#include "models/voucher.h"

static constexpr double cardRadius = 12;

StatusPictureCard::StatusPictureCard(const QString& imageUrl, qint64 status, Look look, QWidget* parent)
    : CardTile(BoxDecoration { Styles::dark, Corners::all(cardRadius), BoxShadow { Styles::cardShadow, { 0, 2 }, 1, 6 } }, parent)
    , m_look(look)
    , m_image(new ImageBox(this))
    , m_scrim(new Scrim(this))
    , m_label(new MyText(Lang::get(Voucher::statusKey(status)).toUpper(), TextStyle { .weight = 500, .size = 11, .color = Qt::white, .maxLines = 1 }, this))
{
    setObjectName(QStringLiteral("StatusPictureCard"));
    setInset(look.inset);
    m_image->setCorners(Corners::all(cardRadius));
    m_image->setUrl(imageUrl);
    m_label->setObjectName(QStringLiteral("status"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

int StatusPictureCard::heightForWidth(int width) const
{
    // The result is truncated. For example, width 350 with aspect 1.75 gives 200, and width 320
    // with aspect 1.5 gives 213.
    return int(width / m_look.aspect);
}

void StatusPictureCard::resizeEvent(QResizeEvent*)
{
    const QRect card = cardRect();
    m_image->setGeometry(card);
    const QSize label = m_label->sizeHint();
    // QRect::right() is inclusive, so right() + 1 is the first x past the card. For a card
    // spanning 0–319, offset 12 and a label 60 wide, x = 320 − 12 − 60 = 248.
    const int x = m_look.labelAtRight ? card.right() + 1 - m_look.labelOffset.x() - label.width() : card.left() + m_look.labelOffset.x();
    m_label->setGeometry(QRect(QPoint(x, card.top() + m_look.labelOffset.y()), label));
    m_label->raise();
    // The scrim reaches 6 pixels beyond the label on each side and 2 pixels above and below it.
    // The raise keeps the label in front.
    m_scrim->cover(m_label, QMargins(6, 2, 6, 2));
}
