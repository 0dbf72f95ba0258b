#include "components/firstFrame.h"

#include <QEvent>
#include <QTimer>

namespace {

class FirstFrameWatch : public QObject
{
public:
    FirstFrameWatch(QWidget* page, std::function<void()> run)
        : QObject(page)
        , m_run(std::move(run))
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, std::move(m_run));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_run;
};

}

void afterFirstFrame(QWidget* page, std::function<void()> run)
{
    new FirstFrameWatch(page, std::move(run));
}

void loadAfterFirstFrame(QWidget* page, std::function<QCoro::Task<void>()> load)
{
    afterFirstFrame(page, [load = std::move(load)] {
        QCoro::Task<void> running = load();
        Q_UNUSED(running);
    });
}
