/*
 * Shows the onboarding items as pages laid side by side in a strip widget, shifted left by the
 * page offset times the widget width. animateTo animates that offset, in page units, from its
 * present value to the target page. It calls pageChanged at once, so the dots and back button
 * update while the slide runs. The next button, the back button and a horizontal drag of at least
 * 40 px all go through animateTo. Next on the last page instead records that the first run is done
 * and replaces this route with the terms page.
 */
#include "widgets/start/onBoardWidget.h"

#include "components/button.h"
#include "components/imageBox.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "localizations/lang.h"
#include "widgets/start/termAndConditionWidget.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

// The page dots: the current one a 16 x 8 accent bar, the others grey circles.
class PageDots : public QWidget
{
public:
    explicit PageDots(int count)
        : m_count(count)
    {
        setObjectName(QStringLiteral("pageDots"));
        // The width is 20 px per dot plus 8: 6 px on each side, 8 px per dot, 8 more for the wider
        // current dot and 12 px between dots. For 4 dots that is 88 px, with the dots drawn from x
        // 6 to 82.
        setFixedSize(count * 8 + 8 + count * 12, 20);
    }

    void setCurrent(int current)
    {
        m_current = current;
        // The accessible name counts from 1, for example "2 / 4" on the second page.
        setAccessibleName(QStringLiteral("%1 / %2").arg(current + 1).arg(m_count));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        double x = 6;
        for (int i = 0; i < m_count; ++i) {
            const double width = i == m_current ? 16 : 8;
            painter.setBrush(i == m_current ? Styles::accent : QColor(Qt::gray));
            painter.drawRoundedRect(QRectF(x, 6, width, 8), 4, 4);
            x += width + 12;
        }
    }

private:
    int m_count;
    int m_current = 0;
};

static QWidget* onBoardItemWidget(const OnBoardItem& item)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("OnBoardItemWidget"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(30, 120, 30, 0);
    column->setSpacing(0);
    auto* picture = new ImageBox;
    picture->setObjectName(QStringLiteral("picture"));
    picture->setAsset(item.image);
    picture->setAccessibleName(item.title);
    const QSize natural = QImageReader(item.image).size();
    // An unreadable or zero-size image gives aspect 1.0, so fitPictures never divides by a zero
    // aspect.
    picture->setProperty("aspect", natural.isEmpty() ? 1.0 : double(natural.width()) / natural.height());
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addSpacing(50);
    column->addWidget(new MyText(item.title, TextStyle {.weight = 700, .size = 18, .color = Styles::muted, .alignment = Qt::AlignHCenter}));
    column->addSpacing(20);
    column->addWidget(
        new MyText(item.text, TextStyle {.weight = 300, .size = 15, .color = QColor(0, 0, 0, 138), .alignment = Qt::AlignHCenter}));
    column->addStretch();
    return page;
}

OnBoardWidget::OnBoardWidget(QWidget* parent)
    : QWidget(parent)
    , m_strip(new QWidget(this))
    , m_buttonTitle(Utils::language == QLatin1String("mn") ? QStringLiteral("Цааш") : QStringLiteral("Next"))
    , m_slide(this)
{
    setObjectName(QStringLiteral("OnBoardWidget"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setData();
    for (const OnBoardItem& item : std::as_const(m_items)) {
        QWidget* page = onBoardItemWidget(item);
        page->setParent(m_strip);
        m_pages.append(page);
    }

    ButtonOptions back;
    back.backgroundColor = Qt::transparent;
    back.key = QStringLiteral("back");
    back.leadingIcon = Icons::back;
    back.leadingIconColor = Styles::muted;
    // Back does nothing on the first page, where pageChanged also hides the button.
    m_back = new Button([this] {
        if (m_current > 0)
            animateTo(m_current - 1);
    },
        back, this);
    m_back->setAccessibleName(Lang::get(QStringLiteral("back")));
    m_dots = new PageDots(pageCount());
    m_dots->setParent(this);

    ButtonOptions next;
    next.backgroundColor = Styles::accent;
    next.fontColor = Qt::white;
    next.borderRadius = 20;
    next.title = m_buttonTitle;
    next.key = QStringLiteral("next");
    next.trailingIcon = Icons::forward;
    next.trailingIconColor = Qt::white;
    next.trailingIconSize = 20;
    next.mainAxisAlignment = MainAxisAlignment::center;
    next.titlePadding = QMargins(8, 0, 4, 0);
    next.trailingPadding = QMargins(0, 0, 8, 0);
    m_next = new Button([this] { this->next(); }, next, this);
    m_next->setFixedSize(150, 40);

    m_slide.setDuration(100);
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { placePages(value.toDouble()); });
    pageChanged(0);
}

void OnBoardWidget::setData()
{
    m_items = onBoardItems();
}

void OnBoardWidget::setFirstTime()
{
    Preferences::instance().setBoolean(QStringLiteral("isFirst"), false);
}

void OnBoardWidget::pageChanged(int page)
{
    m_current = page;
    m_back->setVisible(page > 0);
    m_dots->setCurrent(page);
}

void OnBoardWidget::animateTo(int page)
{
    // A target past either end is clamped, so dragging beyond the first or last page stays on that
    // page.
    page = std::clamp(page, 0, pageCount() - 1);
    m_slide.stop();
    // Starting from m_offset rather than from the current page lets a new slide begin wherever a
    // running one has reached.
    m_slide.setStartValue(m_offset);
    m_slide.setEndValue(double(page));
    m_slide.start();
    pageChanged(page);
}

void OnBoardWidget::next()
{
    if (m_current < pageCount() - 1) {
        animateTo(m_current + 1);
        return;
    }
    setFirstTime();
    if (Navigator* navigator = Utils::navigatorKey())
        navigator->pushReplacement(new TermAndConditionWidget(Lang::get(QStringLiteral("term_and_condition")), true));
}

void OnBoardWidget::placePages(double offset)
{
    m_offset = offset;
    // The bottom 60 px stay clear of the pages for the next button, which resizeEvent places 40 px
    // high and 10 px from the bottom. For example, width 400 and offset 1.5 put the strip at x
    // -600, showing the right half of page 1 and the left half of page 2.
    const int pageHeight = std::max(0, height() - 60);
    m_strip->setGeometry(int(-offset * width()), 0, width() * pageCount(), pageHeight);
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setGeometry(i * width(), 0, width(), pageHeight);
}

// The pictures take 30 % of the window's height, whatever it is now, and
// are shown whole.
void OnBoardWidget::fitPictures()
{
    for (QWidget* page : std::as_const(m_pages)) {
        auto* picture = page->findChild<ImageBox*>(QStringLiteral("picture"));
        const double aspect = picture->property("aspect").toDouble();
        const int room = qMax(0, width() - page->layout()->contentsMargins().left() - page->layout()->contentsMargins().right());
        // For example, width 400 with margins of 30 and 30 leaves 340 px of room. Height 800 caps
        // the picture at 240, but aspect 2 limits it to 340 / 2 = 170, giving 340 x 170.
        const int high = qMin(int(height() * 0.3), int(room / aspect));
        picture->setFixedSize(qRound(high * aspect), high);
    }
}

void OnBoardWidget::resizeEvent(QResizeEvent*)
{
    fitPictures();
    // While a slide runs, the present offset is kept; otherwise the strip snaps to the current
    // page for the new width.
    placePages(m_slide.state() == QAbstractAnimation::Running ? m_offset : m_current);
    m_back->adjustSize();
    m_back->move(8, 8);
    m_dots->move(width() - m_dots->width() - 16, 16);
    m_next->move(width() - m_next->width() - 16, height() - m_next->height() - 10);
    m_back->raise();
    m_next->raise();
}

void OnBoardWidget::mousePressEvent(QMouseEvent* event)
{
    m_pressedAt = event->position().toPoint();
}

void OnBoardWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const int dx = event->position().toPoint().x() - m_pressedAt.x();
    // Shorter drags, taps included, are ignored. Dragging left (negative dx) moves forward.
    if (std::abs(dx) < 40)
        return;
    animateTo(m_current + (dx < 0 ? 1 : -1));
}
