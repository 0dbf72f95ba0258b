#pragma once

#include "components/dialogs.h"
#include "core/readableReply.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class DatePicker;
class StockFrame;

// A row of a day's report: title, grey subtitle ("" for none), value.
struct DailyReportRow
{
    QString title;
    QString subtitle;
    QString value;
};

// A read-only report of one day of the branch's sales: the day strip, the
// rows in the order of the reply and a footer of two upper-cased texts.
// Each load runs under the loading dialog; a failed one keeps the rows.
class DailyReportPage : public QWidget
{
    Q_OBJECT
public:
    const QDateTime& date() const { return m_date; }
    DatePicker* dayStrip() const { return m_days; }

    QCoro::Task<void> _refresh();
    QCoro::Task<void> chooseDay(const QDateTime& day);

protected:
    DailyReportPage(const QString& className, const QString& title, QWidget* parent = nullptr);

    // Loads the rows of the day under the loading dialog; true when they
    // were replaced.
    virtual QCoro::Task<bool> loadRows(QDate day) = 0;
    virtual QList<DailyReportRow> shownRows() const = 0;
    // The footer's start and end texts.
    virtual QPair<QString, QString> footer() const = 0;

    // The rows of request for day into rows, which page owns; a reply that
    // cannot be read fails, one without data keeps the rows.
    template <class Row>
    static QCoro::Task<bool> loadInto(QCoro::Task<MyResult> (*request)(QDate), std::optional<QList<Row>> (MyResult::*convert)() const,
        QDate day, QPointer<DailyReportPage> page, QList<Row>* rows)
    {
        const std::function<QCoro::Task<MyResult>()> read = [request, convert, day] {
            return readableReply(request(day), [convert](const MyResult& r) { return bool((r.*convert)()); });
        };
        const std::optional<MyResult> reply = co_await showLoadingWithRequest(read);
        if (!page || !reply || !reply->hasRecords())
            co_return false;
        *rows = *((*reply).*convert)();
        co_return true;
    }

    // Starts the first load; called by the finished page.
    void loadAfterShown();

private:
    void redraw();

    QDateTime m_date;
    StockFrame* m_frame;
    DatePicker* m_days;
    QWidget* m_page;
    QWidget* m_rows = nullptr;
};
