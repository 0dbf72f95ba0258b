/*
 * Turns typing in the hour field into times of day. Each change is forced into the ##:## mask and
 * written back when the mask altered it. A text already handled is skipped, and a text that reads
 * as a time under 24 hours goes to the owner.
 */
#include "backOffice/durationField.h"

#include "components/myTextField.h"
#include "core/formats.h"
#include "core/inputMask.h"

#include <QVBoxLayout>

static const InputMask hourMask {QStringLiteral("##:##")};

DurationField::DurationField(const QString& name, const QString& hint, std::function<void(Duration)> onTime, QWidget* parent)
    : QWidget(parent)
    , m_onTime(std::move(onTime))
{
    setObjectName(name);
    MyTextFieldOptions o;
    o.border.kind = FieldBorder::Kind::none;
    o.enabledBorder.kind = FieldBorder::Kind::none;
    o.hintText = hint;
    o.hintIsValue = true;
    o.keyboardType = KeyboardType::number;
    o.textAlign = Qt::AlignRight;
    o.key = name;
    o.onChanged = [this](const QString& typed) { edited(typed); };
    m_field = new MyTextField(o);
    m_field->editor()->setAccessibleName(name);
    // The hour also as description, for bridges that read no value of an
    // editable text.
    m_field->editor()->setAccessibleDescription(hint);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_field);
}

QString DurationField::text() const
{
    return m_field->text();
}

std::optional<DurationField::Duration> DurationField::read(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // The seconds are added so the text parses as a full duration; the round trip then accepts
    // only a text that prints back exactly as typed, so a half-typed entry gives nothing.
    const std::optional<Duration> duration = Utils::parseDuration(text + QStringLiteral(":00"));
    if (!duration || Utils::durationToStringHhmm(*duration) != text)
        return std::nullopt;
    return duration;
}

std::optional<DurationField::Duration> DurationField::readTimeOfDay(const QString& text)
{
    const std::optional<Duration> duration = read(text);
    // 24:00 and above read as durations but are no time of day.
    if (!duration || *duration >= std::chrono::hours(24))
        return std::nullopt;
    return duration;
}

void DurationField::edited(const QString& typed)
{
    const QString masked = hourMask.apply(typed);
    if (masked != typed)
        m_field->setText(masked);
    // Writing the masked text back can raise this handler again with the same text; comparing with
    // the last text seen handles each text once.
    if (masked == std::exchange(m_shown, masked))
        return;
    const std::optional<Duration> time = readTimeOfDay(masked);
    if (time && m_onTime)
        m_onTime(*time);
}
