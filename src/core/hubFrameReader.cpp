/*
 * Joins the kept tail to each new frame, parses every separator-ended record for the consumer and
 * keeps the unended rest; a false return drops everything after.
 */
#include "core/hubFrameReader.h"

void HubFrameReader::feed(const QString& text, const Consumer& consume)
{
    const QString data = m_tail.isEmpty() ? text : m_tail + text;
    m_tail.clear();
    qsizetype from = 0;
    for (qsizetype end = data.indexOf(separator); end >= 0; end = data.indexOf(separator, from)) {
        const QByteArray bytes = QStringView(data).sliced(from, end - from).toUtf8();
        from = end + 1;
        if (!consume(JsonText::parse(bytes)))
            return;
    }
    m_tail = data.sliced(from);
}
