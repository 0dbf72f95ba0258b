/*
 * Builds a white rounded dialog with labelled hour and minute wheels above cancel and done, plus a
 * static open that shows it. Every wheel turn and the done press call report, which passes the
 * time to onTime and, on the clock's current date, to onDateTime. Done closes the route with
 * doneValue; cancel and the back key close it without one.
 */
#include "components/timeOfDayPicker.h"

#include "components/dateWheel.h"
#include "components/dialogButton.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "core/spacing.h"
#include "core/styles.h"
#include "platform/clock.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

// What the route closes with when done closes it.
static const QString doneValue = QStringLiteral("done");

static DialogButton* pickerButton(const QString& text, const QColor& color, std::function<void()> onTap)
{
    return new DialogButton(std::move(onTap), text, DialogButtonLook {.backgroundColor = Qt::white, .fontColor = color, .fontSize = 16});
}

TimeOfDayPicker::TimeOfDayPicker(TimeOfDayPickerOptions options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_hours(new DateWheel(m_options.hoursLabel, m_options.firstHour, qMax(m_options.firstHour, m_options.lastHour)))
    , m_minutes(new DateWheel(m_options.minutesLabel, 0, 59))
{
    setObjectName(QStringLiteral("TimeOfDayPicker"));
    setFixedWidth(320);
    m_hours->setObjectName(QStringLiteral("hours"));
    m_minutes->setObjectName(QStringLiteral("minutes"));
    m_hours->setValue(m_options.start.hour());
    m_minutes->setValue(m_options.start.minute());
    m_hours->setOnTurned([this](int) { report(); });
    m_minutes->setOnTurned([this](int) { report(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(flex2), int(flex2), int(flex2), int(flex));
    auto* wheels = new QGridLayout;
    const TextStyle label {.weight = 500, .size = 16, .color = Styles::dark, .alignment = Qt::AlignHCenter};
    wheels->addWidget(new MyText(m_options.hoursLabel, label), 0, 0);
    wheels->addWidget(new MyText(m_options.minutesLabel, label), 0, 1);
    wheels->addWidget(m_hours, 1, 0);
    wheels->addWidget(m_minutes, 1, 1);
    column->addLayout(wheels);
    auto* row = new QHBoxLayout;
    row->addWidget(pickerButton(m_options.cancelText, Styles::muted, [this] { cancel(); }), 1);
    row->addWidget(pickerButton(m_options.doneText, Styles::accent,
                       [this] {
                           // Reports once more before closing, so callers get the final time even
                           // if no wheel was turned.
                           report();
                           Utils::navigatorKey()->closeRouteOf(this, doneValue);
                       }),
        1);
    column->addLayout(row);
}

QCoro::Task<bool> TimeOfDayPicker::open(TimeOfDayPickerOptions options)
{
    Navigator* navigator = Utils::navigatorKey();
    // With no navigator the result is false at once and no picker is built.
    if (!navigator)
        co_return false;
    const Navigator::Result closed = co_await navigator->showDialog(new TimeOfDayPicker(std::move(options)), false);
    // Any other close, including cancel's valueless one, compares unequal and yields false.
    co_return closed == doneValue;
}

void TimeOfDayPicker::cancel()
{
    Utils::navigatorKey()->closeRouteOf(this);
}

QTime TimeOfDayPicker::time() const
{
    return QTime(m_hours->value(), m_minutes->value());
}

void TimeOfDayPicker::report()
{
    const QTime picked = time();
    if (m_options.onTime)
        m_options.onTime(picked);
    if (m_options.onDateTime)
        m_options.onDateTime(QDateTime(Clock::instance().now().date(), picked));
}

void TimeOfDayPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the rounded shape is filled; the corners outside the path are left unpainted.
    painter.fillPath(roundedPath(rect(), Corners::all(flex2)), Qt::white);
}
