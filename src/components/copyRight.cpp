#include "components/copyRight.h"

#include "core/appValues.h"
#include "localizations/lang.h"
#include "platform/clock.h"

#include <QCoreApplication>

CopyRight::CopyRight(QWidget* parent)
    : MyText(QString(),
        TextStyle {.size = 10, .color = Styles::readableOn(Styles::withOpacity(Styles::muted, 0.54), Styles::dark), .alignment = Qt::AlignHCenter}, parent)
{
    setObjectName(QStringLiteral("CopyRight"));
    Lang::bind(this, [this] { setText(text(Clock::instance().now().date().year(), Utils::appVersion)); });
}

QString CopyRight::text(int year, const QString& version)
{
    return QStringLiteral("© %1 Kelvaro - v%2\n").arg(year).arg(version) + Lang::get(QStringLiteral("all_rights_reserved"));
}
