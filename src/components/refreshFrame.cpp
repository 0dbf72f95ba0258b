#include "components/refreshFrame.h"

#include "components/mySliverAppBar.h"
#include "components/vectorAnimation.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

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
    m_scroll->viewport()->installEventFilter(this);
    column->addWidget(m_scroll);
    m_spinner->setObjectName(QStringLiteral("refreshIndicator"));
    m_spinner->hide();
}

bool RefreshFrame::atTop() const
{
    return m_scroll->verticalScrollBar()->value() == m_scroll->verticalScrollBar()->minimum();
}

void RefreshFrame::setPull(int pull)
{
    m_pull = qMax(0, pull);
    if (auto* bar = qobject_cast<MySliverAppBar*>(m_header))
        bar->setStretch(m_pull / 2);
    m_spinner->setVisible(m_pull > 0 || m_refreshing);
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

bool RefreshFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_scroll->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_dragging = atTop();
        m_dragStart = int(static_cast<QMouseEvent*>(event)->globalPosition().y());
        break;
    case QEvent::MouseMove:
        if (m_dragging)
            setPull(int(static_cast<QMouseEvent*>(event)->globalPosition().y()) - m_dragStart);
        break;
    case QEvent::MouseButtonRelease:
        if (std::exchange(m_dragging, false))
            release();
        break;
    case QEvent::Wheel: {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta > 0 && atTop()) {
            setPull(m_pull + delta / 2);
            if (m_pull >= triggerDistance)
                release();
            return true;
        }
        setPull(0);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void RefreshFrame::resizeEvent(QResizeEvent*)
{
    const int top = m_header ? m_header->height() : 0;
    m_spinner->move((width() - m_spinner->width()) / 2, top + qMin(m_pull, triggerDistance) / 2);
    m_spinner->raise();
}
