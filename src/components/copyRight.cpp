#include "components/copyRight.h"

#include "core/appValues.h"
#include "platform/clock.h"

#include <QCoreApplication>

CopyRight::CopyRight(QWidget* parent)
    : MyText(text(Clock::instance().now().date().year(), Utils::appVersion),
        TextStyle {.size = 10, .color = Styles::readableOn(Styles::withOpacity(Styles::muted, 0.54), Styles::dark), .alignment = Qt::AlignHCenter}, parent)
{
    setObjectName(QStringLiteral("CopyRight"));
}

QString CopyRight::text(int year, const QString& version)
{
    return QStringLiteral("© %1 Kelvaro - v%2\nБүх эрх хуулиар хамгаалагдсан").arg(year).arg(version);
}
