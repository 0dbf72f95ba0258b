/*
 * Builds the day-or-month choice. The mode button flips the mode and rebuilds the strip, and a
 * cell stores its date; both then report the mode and date through onChange. On each flip the date
 * picker is replaced, not updated.
 */
#include "backOffice/periodStrip.h"

#include "backOffice/datePicker.h"
#include "components/button.h"
#include "core/screenSize.h"
#include "platform/clock.h"

#include <QVBoxLayout>

static ButtonOptions modeLook(bool isMonth)
{
    ButtonOptions o;
    o.title = PeriodStrip::modeText(isMonth);
    o.key = QStringLiteral("periodMode");
    o.backgroundColor = Qt::white;
    o.fontColor = Styles::dark;
    o.fontSize = 14;
    o.fontWeight = 500;
    o.mainAxisAlignment = MainAxisAlignment::center;
    o.titlePadding = QMargins(12, 6, 12, 6);
    return o;
}

PeriodStrip::PeriodStrip(bool isMonth, const QDateTime& chosen, OnChange onChange, QWidget* parent)
    : QWidget(parent)
    , m_isMonth(isMonth)
    , m_chosen(chosen)
    , m_onChange(std::move(onChange))
    , m_mode(new Button([this] { flip(); }, modeLook(isMonth)))
{
    m_mode->setFixedHeight(Utils::isTablet() ? 40 : 35);
    // The layout must exist before rebuildStrip, which adds the strip through layout().
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    rebuildStrip();
}

QString PeriodStrip::modeText(bool isMonth)
{
    return isMonth ? QStringLiteral("Сараар") : QStringLiteral("Өдрөөр");
}

void PeriodStrip::flip()
{
    m_isMonth = !m_isMonth;
    m_chosen = Clock::instance().now();
    m_mode->setTitle(modeText(m_isMonth));
    // The strip is rebuilt before onChange runs, so it already shows the new mode with now chosen.
    rebuildStrip();
    m_onChange(m_isMonth, m_chosen);
}

void PeriodStrip::rebuildStrip()
{
    if (m_strip)
        m_strip->deleteLater();
    DatePickerOptions options {.isMonth = m_isMonth};
    if (m_isMonth)
        options.monthTextStyle.size = 20;
    // The cell handler also marks the cell on the current strip, then reports.
    m_strip = new DatePicker(Clock::instance().now(), m_chosen, [this](const QDateTime& cell) {
        m_chosen = cell;
        m_strip->setSelectedDate(cell);
        m_onChange(m_isMonth, m_chosen);
    },
        options);
    m_strip->setObjectName(QStringLiteral("strip"));
    layout()->addWidget(m_strip);
}
