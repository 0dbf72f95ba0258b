#pragma once

#include <QObject>
#include <memory>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

// Fires once. Waiting on a signal that fires again and again lets a resume
// queued for one waiter reach the next; a latch per waiter cannot, and when
// the waiter's frame goes, the latch and any resume queued for it go too.
class Latch : public QObject
{
    Q_OBJECT
public:
    bool isReleased() const { return m_released; }
    void release()
    {
        if (m_released)
            return;
        m_released = true;
        Q_EMIT released();
    }

Q_SIGNALS:
    void released();

private:
    bool m_released = false;
};

// A result one coroutine waits for. Whoever settles it drops its own share
// first, so only the waiter keeps it alive.
template <class T>
class Pending
{
public:
    void settle(T value)
    {
        if (m_latch.isReleased())
            return;
        m_value = std::move(value);
        m_latch.release();
    }

    static QCoro::Task<T> wait(std::shared_ptr<Pending> pending)
    {
        if (!pending->m_latch.isReleased())
            co_await qCoro(&pending->m_latch, &Latch::released);
        co_return pending->m_value;
    }

private:
    Latch m_latch;
    T m_value {};
};
