#pragma once

#include "core/jsonText.h"

#include <QDateTime>
#include <string>

// Texts as the demo data writes them into its JSON.
namespace DemoText {

inline std::string text(const QString& value)
{
    return JsonText::toStd(value);
}

// A receipt's amount as the backend writes it: whole tögrögs, no fraction ("34650").
inline std::string receiptAmount(double amount)
{
    return std::to_string(qint64(amount));
}

// A time in ISO form, its offset included where it has one.
inline std::string isoText(const QDateTime& time)
{
    return JsonText::toStd(time.toString(Qt::ISODate));
}

// A local time in ISO form without its offset, as the backend writes it.
inline std::string localIsoText(const QDateTime& time)
{
    return JsonText::toStd(time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
}

}
