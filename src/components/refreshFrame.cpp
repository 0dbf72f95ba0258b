/*
 * Puts the content in a scroll area and filters that area's viewport. Scroll events from the
 * finger scroller, and wheel turns, become a pull down beyond the top (m_pull) or a pull up beyond
 * the bottom (m_pullUp). A pull that reaches triggerDistance runs refresh or loadMore when the
 * drag ends, or at once for the wheel. Shorter pulls spring back to zero. setLoadState uses the
 * footer's widgets, so it is only reached once setOnLoadMore has made them.
 */
#include "components/refreshFrame.h"

#include "components/fingerScroll.h"
#include "components/mySliverAppBar.h"
#include "components/myText.h"
#include "components/vectorAnimation.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

// The spinner is a child of the frame but is not in its layout, so it floats over the scroll area
// and resizeEvent places it.
RefreshFrame::RefreshFrame(QWidget* content, std::function<QCoro::Task<void>()> onRefresh, QWidget* header, QWidget* parent)
    : QWidget(parent)
    , m_scroll(new QScrollArea)
    , m_header(header)
    , m_spinner(new VectorAnimation(QStringLiteral(":/assets/images/kelvaro_logo.svg"), QSize(36, 36), this))
    , m_onRefresh(std::move(onRefresh))
{
    setObjectName(QStringLiteral("RefreshFrame"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (header)
        column->addWidget(header);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(content);
    // The frame filters the viewport so that it gets Scroll and Wheel events before the scroll
    // area handles them.
    m_scroll->viewport()->installEventFilter(this);
    column->addWidget(m_scroll);
    m_spinner->setObjectName(QStringLiteral("refreshIndicator"));
    m_spinner->hide();
    followFinger(m_scroll);
    // The viewport's scroller is kept so that its drag state can be followed and stopped on
    // release.
    m_scroller = QScroller::scroller(m_scroll->viewport());
    // A drag goes beyond the ends by as far as the finger goes, even on
    // content too short to scroll; a fling stops at the ends.
    QScrollerProperties properties = m_scroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, QVariant::fromValue(QScrollerProperties::OvershootAlwaysOn));
    properties.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 1.0);
    properties.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, 0.0);
    m_scroller->setScrollerProperties(properties);
    connect(m_scroller, &QScroller::stateChanged, this, &RefreshFrame::dragStateChanged);
    // Each short wheel pull restarts this timer. When the turns stop for wheelRestMs, both pulls
    // fall back to zero.
    m_wheelRest.setSingleShot(true);
    m_wheelRest.setInterval(wheelRestMs);
    connect(&m_wheelRest, &QTimer::timeout, this, [this] {
        setPull(0);
        setPullUp(0);
    });
}

bool RefreshFrame::atTop() const
{
    return m_scroll->verticalScrollBar()->value() == m_scroll->verticalScrollBar()->minimum();
}

bool RefreshFrame::atBottom() const
{
    return m_scroll->verticalScrollBar()->value() == m_scroll->verticalScrollBar()->maximum();
}

void RefreshFrame::setScrollBarOverContent()
{
    // The bar is made only once; a second call does nothing.
    if (m_overBar)
        return;
    QScrollBar* inner = m_scroll->verticalScrollBar();
    // The inner bar stays hidden but still tracks the range. The new bar mirrors it both ways, and
    // the two connections do not loop because setValue emits only when the value changes.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_overBar = new QScrollBar(Qt::Vertical, this);
    connect(inner, &QScrollBar::rangeChanged, this, &RefreshFrame::followScrollBar);
    connect(inner, &QScrollBar::valueChanged, m_overBar, &QScrollBar::setValue);
    connect(m_overBar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    followScrollBar();
}

// The bar over the content shows the hidden one's range and place.
void RefreshFrame::followScrollBar()
{
    const QScrollBar* inner = m_scroll->verticalScrollBar();
    m_overBar->setRange(inner->minimum(), inner->maximum());
    m_overBar->setPageStep(inner->pageStep());
    m_overBar->setSingleStep(inner->singleStep());
    m_overBar->setValue(inner->value());
    // The bar is hidden when the content fits, for example a range of 0 to 0.
    m_overBar->setVisible(inner->maximum() > inner->minimum());
}

QString RefreshFrame::footerText(LoadState state)
{
    switch (state) {
    case LoadState::idle: return QStringLiteral("pull up load");
    case LoadState::loading: return QString();
    case LoadState::failed: return QStringLiteral("Load Failed!Click retry!");
    case LoadState::canLoading: return QStringLiteral("release to load more");
    case LoadState::noMore: break;
    }
    // noMore falls through the switch to this text.
    return QStringLiteral("No more Data");
}

void RefreshFrame::setOnLoadMore(std::function<QCoro::Task<void>()> onLoadMore)
{
    m_onLoadMore = std::move(onLoadMore);
    // The footer is built only once; a later call only swaps the callback.
    if (m_footer)
        return;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The content is taken out of the scroll area and stacked above the footer in a new page. Its
    // stretch of 1 pushes the footer to the bottom even under short content.
    column->addWidget(m_scroll->takeWidget(), 1);
    m_footer = new QWidget;
    m_footer->setObjectName(QStringLiteral("loadMoreFooter"));
    m_footer->setFixedHeight(60);
    auto* row = new QHBoxLayout(m_footer);
    m_footerText = new MyText(QString(), TextStyle { .alignment = Qt::AlignCenter });
    m_footerText->setObjectName(QStringLiteral("loadMoreText"));
    row->addWidget(m_footerText, 1);
    m_footerSpinner = new VectorAnimation(QStringLiteral(":/assets/images/kelvaro_logo.svg"), QSize(28, 28));
    row->addWidget(m_footerSpinner, 0, Qt::AlignCenter);
    column->addWidget(m_footer);
    m_scroll->setWidget(page);
    // setLoadState needs m_footerText and m_footerSpinner, so it comes only after both exist.
    setLoadState(LoadState::idle);
    colourFooter();
}

// The footer's text reads on the ground of the page it ends.
void RefreshFrame::colourFooter()
{
    if (m_footerText)
        m_footerText->setColor(Styles::readableOn(Styles::muted, palette().color(QPalette::Window)));
}

void RefreshFrame::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A new palette recolours the footer's text so that it stays readable.
    if (event->type() == QEvent::PaletteChange)
        colourFooter();
}

void RefreshFrame::setLoadState(LoadState state)
{
    m_loadState = state;
    m_footerText->setText(footerText(state));
    m_footerText->setVisible(state != LoadState::loading);
    m_footerSpinner->setVisible(state == LoadState::loading);
}

void RefreshFrame::setPullUp(int pull)
{
    // A pull is ignored with no footer, and while a load runs, so the spinner stays.
    if (!m_footer || m_loadState == LoadState::loading)
        return;
    m_pullUp = qMax(0, pull);
    // For example, a pull of 80 reads canLoading and a pull of 79 reads idle.
    setLoadState(m_pullUp >= triggerDistance ? LoadState::canLoading : LoadState::idle);
}

void RefreshFrame::releaseUp()
{
    // The distance is read before setPullUp(0) clears it.
    const bool far = m_pullUp >= triggerDistance;
    setPullUp(0);
    if (far) {
        // The task is started here and not awaited.
        QCoro::Task<void> run = loadMore();
        Q_UNUSED(run);
    }
}

QCoro::Task<void> RefreshFrame::loadMore()
{
    if (!m_onLoadMore || m_loadState == LoadState::loading)
        co_return;
    // The guarded pointer tells whether the frame still exists after the await. If it was deleted
    // meanwhile, nothing is touched.
    QPointer<RefreshFrame> self(this);
    setLoadState(LoadState::loading);
    co_await m_onLoadMore();
    if (self)
        setLoadState(LoadState::idle);
}

void RefreshFrame::setPull(int pull)
{
    m_pull = qMax(0, pull);
    // Only a MySliverAppBar header stretches, by half the pull.
    if (auto* bar = qobject_cast<MySliverAppBar*>(m_header))
        bar->setStretch(m_pull / 2);
    m_spinner->setVisible(m_pull > 0 || m_refreshing);
    // resizeEvent is called directly so that the spinner moves down with the pull.
    resizeEvent(nullptr);
}

void RefreshFrame::release()
{
    const bool far = m_pull >= triggerDistance;
    setPull(0);
    if (far) {
        QCoro::Task<void> run = refresh();
        Q_UNUSED(run);
    }
}

QCoro::Task<void> RefreshFrame::refresh()
{
    // A call while a refresh runs returns at once.
    if (m_refreshing || !m_onRefresh)
        co_return;
    QPointer<RefreshFrame> self(this);
    m_refreshing = true;
    m_spinner->show();
    co_await m_onRefresh();
    if (!self)
        co_return;
    m_refreshing = false;
    m_spinner->hide();
    Q_EMIT refreshed();
}

// The view never slides off its content: a drag beyond an end shows as
// the pull's spinner, stretched bar or footer instead.
void RefreshFrame::followDrag(const QScrollEvent* event)
{
    // The filter swallows the Scroll event, so the scroll bars are set here from the content
    // position and the overshoot never moves the view.
    m_scroll->horizontalScrollBar()->setValue(qRound(event->contentPos().x()));
    m_scroll->verticalScrollBar()->setValue(qRound(event->contentPos().y()));
    // The overshoot only counts while the finger drags; a fling is ignored.
    if (m_dragState != QScroller::Dragging)
        return;
    // The overshoot is negative beyond the top and positive beyond the bottom. For example, -50
    // gives a pull of 50 and a pull-up of 0, because both setters clamp at zero.
    const int beyond = qRound(event->overshootDistance().y());
    setPull(-beyond);
    setPullUp(beyond);
}

void RefreshFrame::dragStateChanged(QScroller::State state)
{
    // letGo holds only when the state is leaving Dragging, whatever the new state is.
    const bool letGo = std::exchange(m_dragState, state) == QScroller::Dragging;
    if (!letGo || (m_pull == 0 && m_pullUp == 0))
        return;
    // Let go beyond an end, the list stays at it rather than flinging on.
    m_scroller->stop();
    if (m_pull > 0)
        release();
    if (m_pullUp > 0)
        releaseUp();
}

bool RefreshFrame::pullByWheel(int delta)
{
    // A turn up is positive, and half of it is added. One 120 notch adds 60, so a second notch
    // reaches 120, past the trigger of 80.
    if (delta > 0 && atTop()) {
        setPull(m_pull + delta / 2);
        if (m_pull >= triggerDistance)
            release();
        else
            m_wheelRest.start();
        return true;
    }
    // A pull up by the wheel needs the footer.
    if (delta < 0 && m_footer && atBottom()) {
        setPullUp(m_pullUp - delta / 2);
        if (m_pullUp >= triggerDistance)
            releaseUp();
        else
            m_wheelRest.start();
        return true;
    }
    // Any other turn scrolls normally and drops a pending pull.
    setPull(0);
    setPullUp(0);
    return false;
}

bool RefreshFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_scroll->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Scroll) {
        followDrag(static_cast<QScrollEvent*>(event));
        // Returning true keeps the scroll area from handling the event itself.
        return true;
    }
    if (event->type() == QEvent::Wheel && pullByWheel(static_cast<QWheelEvent*>(event)->angleDelta().y()))
        return true;
    return QWidget::eventFilter(watched, event);
}

void RefreshFrame::resizeEvent(QResizeEvent*)
{
    const int top = m_header ? m_header->height() : 0;
    // The spinner sits below the header and drops by half the pull, up to half the trigger. A pull
    // of 60 puts it 30 lower, and any pull past 80 puts it 40 lower.
    m_spinner->move((width() - m_spinner->width()) / 2, top + qMin(m_pull, triggerDistance) / 2);
    m_spinner->raise();
    // Made after the scroll area, the bar lies over it.
    if (m_overBar) {
        const QRect area = m_scroll->geometry();
        const int barWidth = m_overBar->sizeHint().width();
        // area.right() + 1 is the area's outer edge, so the bar covers its last barWidth pixels.
        m_overBar->setGeometry(area.right() + 1 - barWidth, area.top(), barWidth, area.height());
    }
}
