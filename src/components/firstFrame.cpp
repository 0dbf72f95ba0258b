/*
 * Defers work until a page has painted for the first time. A watch object, owned by the page,
 * first filters the page for its first Show event. It then filters the whole application for a
 * Paint event of the page or of any widget inside it. On that paint it queues the work for the
 * next event loop turn and deletes itself.
 */
#include "components/firstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace {

// Waits for the page to be shown, then for the first paint of the page or
// of any widget inside it (opaque children may paint all of it).
class FirstFrameWatch : public QObject
{
public:
    FirstFrameWatch(QWidget* page, std::function<void()> run)
        : QObject(page)
        , m_page(page)
        , m_run(std::move(run))
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_page && event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            m_page->removeEventFilter(this);
            QCoreApplication::instance()->installEventFilter(this);
        } else if (m_shown && event->type() == QEvent::Paint && watched->isWidgetType() && paintsPage(static_cast<QWidget*>(watched))) {
            QCoreApplication::instance()->removeEventFilter(this);
            // The page is the timer's context, so the work is dropped if the page is destroyed
            // before the turn comes.
            QTimer::singleShot(0, m_page, std::move(m_run));
            // Reset so that no further paint fires again before deleteLater takes effect.
            m_shown = false;
            deleteLater();
        }
        // Never consumes an event, so the show and the paint go on as usual.
        return false;
    }

private:
    bool paintsPage(QWidget* widget) const { return widget == m_page || m_page->isAncestorOf(widget); }

    QWidget* m_page;
    std::function<void()> m_run;
    bool m_shown = false;
};

}

void afterFirstFrame(QWidget* page, std::function<void()> run)
{
    new FirstFrameWatch(page, std::move(run));
}

void loadAfterFirstFrame(QWidget* page, std::function<QCoro::Task<void>()> load)
{
    afterFirstFrame(page, [load = std::move(load)] {
        // The task is dropped here, so load runs on its own, with no caller awaiting it.
        QCoro::Task<void> running = load();
        Q_UNUSED(running);
    });
}
