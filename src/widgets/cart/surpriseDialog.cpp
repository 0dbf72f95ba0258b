/*
 * Shows the surprise dialog of granted repeat-purchase bonuses and shares its picture. The dialog
 * starts with a closed-box panel under a confetti burst that stops after ten seconds; a tap swaps
 * in a page holding the ticket. showPanel replaces panels and keeps the confetti on top.
 * paintEvent draws the ticket's white card behind the ticket widget, cut by two notches at the
 * tear line and followed by a row of tabs. Close asks for confirmation; share downloads the image
 * into a temporary folder and hands it to the share sheet.
 */
#include "widgets/cart/surpriseDialog.h"

#include "components/button.h"
#include "components/confettiBurst.h"
#include "components/dialogs.h"
#include "components/imageBox.h"
#include "components/imageUtils.h"
#include "components/inkTile.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "core/buildSettings.h"
#include "core/screenSize.h"
#include "localizations/lang.h"

#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>

namespace {

constexpr double notchRadius = 14;
// The ticket's bottom margin adds this height, the space where paintEvent draws the tabs below the
// card.
constexpr int tabHeight = 10;
constexpr double cardRadius = 16;
const QString boxPicture = QStringLiteral(":/assets/images/box.png");

ImageBox* boxImage(int side)
{
    auto* box = new ImageBox;
    box->setObjectName(QStringLiteral("box"));
    box->setAsset(boxPicture);
    box->setFixedSize(side, side);
    return box;
}

MyText* centred(const QString& text, TextStyle style)
{
    // The style is a copy, so the caller's style is left as it is.
    style.alignment = Qt::AlignHCenter;
    return new MyText(text, style);
}

}

SurpriseDialog::SurpriseDialog(QStringList titles, QString imageUrl, QString postText, QWidget* parent)
    : QWidget(parent)
    , m_titles(std::move(titles))
    , m_imageUrl(std::move(imageUrl))
    , m_postText(std::move(postText))
    , m_confetti(new ConfettiBurst(90))
{
    setObjectName(QStringLiteral("SurpriseDialog"));
    setAccessibleName(QStringLiteral("Surprise"));
    setFixedWidth(screenWidth());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    showPanel(closedPanel());
    m_confetti->setParent(this);
    m_confetti->start();
    // The confetti is the timer's context, so the stop is dropped if the burst is destroyed first.
    QTimer::singleShot(std::chrono::seconds(10), m_confetti, &ConfettiBurst::stop);
}

QCoro::Task<void> SurpriseDialog::show(QStringList titles, QString imageUrl, QString postText)
{
    Navigator* navigator = Utils::navigatorKey();
    if (!navigator)
        co_return;
    co_await navigator->showDialog(new SurpriseDialog(std::move(titles), std::move(imageUrl), std::move(postText)), false);
}

int SurpriseDialog::dashCount(int screenWidth)
{
    // (width − 40) / 28 floored, at least 1: a width of 400 gives 12 dashes.
    return std::max(1, int(std::floor((screenWidth - 40) / 28.0)));
}

int SurpriseDialog::tabCount(int screenWidth)
{
    // A width of 400 gives floor((266.7 − 32) / 24) = 9, then ceil(9 / 1.4) = 7; a width of 48 or
    // less gives 0 or fewer, which paintEvent skips.
    return int(std::ceil(std::floor((screenWidth / 1.5 - 32) / 24.0) / 1.4));
}

// The box alone, as wide as the screen and half as high; a tap opens it.
QWidget* SurpriseDialog::closedPanel()
{
    auto* panel = new InkTile;
    panel->setObjectName(QStringLiteral("closedBox"));
    // Half the screen high; the box side is two thirds of the smaller of the width and that half
    // height.
    panel->setFixedHeight(screenHeight() / 2);
    panel->setOnTap([this] { openBox(); });
    auto* column = new QVBoxLayout(panel);
    column->addStretch();
    column->addWidget(boxImage(std::min(screenWidth(), screenHeight() / 2) * 2 / 3), 0, Qt::AlignHCenter);
    column->addWidget(centred(QStringLiteral("Surprise").toUpper(), TextStyle {.weight = 600, .size = 28, .color = Qt::white}));
    column->addStretch();
    return panel;
}

// The opened ticket: close, the box, the wishes, the titles, a tear line and share.
QWidget* SurpriseDialog::ticket()
{
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("ticket"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 8, 16, 16 + tabHeight);
    auto* close = new MyIconButton(Icons::close,
        IconButtonLook {.backgroundColor = Qt::transparent, .iconColor = Styles::dark, .key = QStringLiteral("close"), .onTap = [this] {
                            askClose();
                        }});
    close->setObjectName(QStringLiteral("close"));
    column->addWidget(close, 0, Qt::AlignRight);
    column->addWidget(boxImage(120), 0, Qt::AlignHCenter);
    column->addWidget(centred(Lang::get(QStringLiteral("congratulations")), TextStyle {.weight = 600, .size = 24, .color = Styles::accent}));
    for (const QString& title : std::as_const(m_titles))
        column->addWidget(centred(title, TextStyle {.weight = 500, .size = 18, .color = Styles::dark}));
    auto* tear = centred(QString(dashCount(screenWidth()), u'-'), TextStyle {.size = 32, .color = Styles::muted, .maxLines = 1});
    tear->setObjectName(QStringLiteral("tearLine"));
    m_tearLine = tear;
    column->addWidget(tear);
    auto* share = new Button([this] { this->share(); },
        ButtonOptions {.backgroundColor = Styles::accent, .borderRadius = 8, .fontColor = Qt::white, .key = QStringLiteral("share"),
            .mainAxisAlignment = MainAxisAlignment::center, .mainAxisSize = MainAxisSize::max, .titleKey = QStringLiteral("share"),
            .upperCase = true});
    column->addWidget(share);
    return card;
}

void SurpriseDialog::showPanel(QWidget* panel)
{
    if (m_panel) {
        m_panel->hide();
        // Deleted later, since openBox runs from a tap on the very panel being replaced.
        m_panel->deleteLater();
    }
    m_panel = panel;
    layout()->addWidget(panel);
    // Raised again so the confetti stays over the newly added panel.
    if (m_confetti)
        m_confetti->raise();
    // Repaints so paintEvent draws the card behind a new ticket.
    update();
}

void SurpriseDialog::openBox()
{
    // Opens once; further taps are ignored.
    if (m_opened)
        return;
    m_opened = true;
    m_ticket = ticket();
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(m_ticket);
    showPanel(page);
}

QCoro::Task<void> SurpriseDialog::askClose()
{
    QPointer<SurpriseDialog> self(this);
    const std::optional<QString> answer = co_await showYesNoDialog(QString(), Lang::get(QStringLiteral("close")) + QStringLiteral("?"));
    // Only a "yes" on a live dialog closes it.
    if (!self || answer != QStringLiteral("yes"))
        co_return;
    if (Navigator* navigator = Utils::navigatorKey())
        navigator->closeRouteOf(this);
}

QCoro::Task<void> SurpriseDialog::share()
{
    // A second tap during a share is ignored.
    if (m_sharing)
        co_return;
    QPointer<SurpriseDialog> self(this);
    m_sharing = true;
    const ShareSheet::Outcome outcome = co_await shareSurprise(m_imageUrl, m_postText);
    // If the dialog was closed meanwhile, nothing of it is touched, the flag included.
    if (!self)
        co_return;
    m_sharing = false;
    if (outcome == ShareSheet::Outcome::failed)
        co_await showLoadingDialog(Lang::get(QStringLiteral("share_failed")), LoadingType::error, true);
}

void SurpriseDialog::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The confetti covers the whole dialog whatever panel is shown.
    m_confetti->setGeometry(rect());
}

// The ticket's card with a notch on each side of the tear line, and its
// row of tabs under it.
void SurpriseDialog::paintEvent(QPaintEvent*)
{
    // Nothing is painted before the box is opened.
    if (!m_ticket)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ticket's rectangle in the dialog's coordinates, less the tab strip at its bottom.
    const QRectF card = QRectF(m_ticket->mapTo(this, QPoint(0, 0)), m_ticket->size()).adjusted(0, 0, 0, -tabHeight);
    QPainterPath shape = roundedPath(card, Corners::all(cardRadius));
    if (m_tearLine) {
        // The notches are centred on the card's left and right edges at the vertical centre of the
        // tear line.
        const double y = m_tearLine->mapTo(this, m_tearLine->rect().center()).y();
        QPainterPath notches;
        notches.addEllipse(QPointF(card.left(), y), notchRadius, notchRadius);
        notches.addEllipse(QPointF(card.right(), y), notchRadius, notchRadius);
        shape = shape.subtracted(notches);
    }
    painter.fillPath(shape, Qt::white);
    const int tabs = tabCount(screenWidth());
    if (tabs <= 0)
        return;
    // Each tab is 70% of its share, starting 15% in, with rounded bottom corners: a 350-wide card
    // with 7 tabs gives 35-wide tabs every 50.
    const double step = card.width() / tabs;
    for (int i = 0; i < tabs; ++i)
        painter.fillPath(roundedPath(QRectF(card.left() + i * step + step * 0.15, card.bottom(), step * 0.7, tabHeight), Corners::bottom(4)),
            Qt::white);
}

QCoro::Task<ShareSheet::Outcome> shareSurprise(QString imageUrl, QString postText)
{
    // An empty image address falls back to the build settings' surprise image.
    const QString address = imageUrl.isEmpty() ? BuildSettings::instance().surpriseImageUrl : imageUrl;
    // The folder and the saved file are removed when this coroutine ends, after the share sheet's
    // result is awaited.
    const QTemporaryDir folder;
    if (!folder.isValid())
        co_return ShareSheet::Outcome::failed;
    // A failed download yields no file and ends as failed.
    const std::optional<QString> file = co_await Utils::saveImageFromUrl(address, folder.path(), QStringLiteral("image.jpg"));
    if (!file)
        co_return ShareSheet::Outcome::failed;
    co_return co_await ShareSheet::instance().shareFile(*file, QStringLiteral("Kelvaro restaurant"), postText);
}
