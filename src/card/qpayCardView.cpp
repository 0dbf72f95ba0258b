/*
 * Draws one stored card as an InkTile whose child widgets are placed by hand in resizeEvent rather
 * than by a layout. The face image covers the whole tile, and it and the logo let mouse events
 * through, so taps reach the tile while the delete button takes its own. Text sizes scale with the
 * screen width against a base of 358, the same width sizeHint uses.
 */
#include "card/qpayCardView.h"

#include "components/imageBox.h"
#include "components/inkTile.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "core/screenSize.h"
#include "core/styles.h"
#include "core/utils.h"
#include "localizations/lang.h"

static constexpr Icon deleteIcon = 0xe872;

QpayCardView::QpayCardView(const QpayCard& card, const QString& memberName, std::function<void()> onTap, std::function<void()> onDelete,
    QWidget* parent)
    : QWidget(parent)
    , m_tile(new InkTile(this))
    , m_face(new ImageBox(m_tile))
{
    setObjectName(QStringLiteral("card_") + card.cardId);
    // Height-for-width in the policy lets layouts ask for the height at the 1.75 ratio.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Dark until the face shows, so the white number reads on a card without one.
    m_tile->setFill(Styles::dark);
    m_tile->setCorners(Corners::all(12));
    m_tile->setOnTap(std::move(onTap));
    m_tile->setAccessibleName(card.cardIssuer + u' ' + card.cardNumber + u' ' + memberName);
    m_face->setCorners(Corners::all(12));
    m_face->setUrl(card.cardFace);
    m_face->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The logo widget exists only when the issuer is to be shown; resizeEvent checks for it before
    // placing it.
    if (card.cardIssuerShow) {
        m_logo = new ImageBox(m_tile);
        m_logo->setObjectName(QStringLiteral("issuerLogo"));
        m_logo->setAccessibleName(card.cardIssuer);
        m_logo->setUrl(card.cardIssuerLogo);
        m_logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_delete = new MyIconButton(deleteIcon, IconButtonLook { .backgroundColor = Qt::transparent, .iconColor = Qt::white, .key = QStringLiteral("delete"),
        .onTap = std::move(onDelete), .padding = QMargins(8, 8, 8, 8) }, m_tile);
    m_delete->setAccessibleName(Lang::get(QStringLiteral("delete")) + u' ' + card.cardNumber);
    const double screen = getScreenWidth(Utils::navigatorKey());
    // Font sizes scale with the screen width: on a screen 358 wide the number is 20 and the name
    // 14, on one 716 wide they are 40 and 28.
    m_number = new MyText(card.cardNumber.toUpper(), TextStyle { .weight = 500, .size = screen * 20 / 358, .color = Qt::white }, m_tile);
    m_number->setObjectName(QStringLiteral("cardNumber"));
    m_name = new MyText(memberName.toUpper(), TextStyle { .size = screen * 14 / 358, .color = Qt::white }, m_tile);
    m_name->setObjectName(QStringLiteral("memberName"));
}

void QpayCardView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_tile->setGeometry(rect());
    m_face->setGeometry(rect());
    if (m_logo)
        m_logo->setGeometry(16, 16, 48, 16);
    const QSize button = m_delete->sizeHint();
    // The delete button sits 4 in from the top and right edges at its own size hint.
    m_delete->setGeometry(width() - button.width() - 4, 4, button.width(), button.height());
    // Placed from the bottom up: the name 16 above the bottom edge, the number 4 above the name,
    // both inset 16 from each side. At 358 by 204 with heights 20 and 28, the name's top is at 168
    // and the number's at 136.
    const int nameHeight = m_name->heightForWidth(width() - 32);
    const int numberHeight = m_number->heightForWidth(width() - 32);
    m_name->setGeometry(16, height() - 16 - nameHeight, width() - 32, nameHeight);
    m_number->setGeometry(16, m_name->y() - 4 - numberHeight, width() - 32, numberHeight);
}
