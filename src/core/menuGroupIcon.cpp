#include "core/menuGroupIcon.h"

#include <QHash>

namespace Utils {

QChar getIcon(const QString& name)
{
    // Material Icons has no mortar and pestle: a bowl stands for it.
    constexpr char16_t mortarPestle = 0xf1f5; // rice_bowl
    static const QHash<QString, char16_t> icons {
        { QStringLiteral("mortarPestle"), mortarPestle },
        { QStringLiteral("restaurant"), 0xe56c }, // restaurant
        { QStringLiteral("cafe"), 0xe541 }, // local_cafe
        { QStringLiteral("keypad"), 0xe0bc }, // dialpad
        { QStringLiteral("gulp"), 0xe544 }, // local_drink
        { QStringLiteral("ice_cream"), 0xea69 }, // icecream
        { QStringLiteral("untappd"), 0xea60 }, // liquor
        { QStringLiteral("beer"), 0xf1f3 }, // sports_bar
        { QStringLiteral("wine"), 0xf1e8 }, // wine_bar
        { QStringLiteral("leaf"), 0xea35 }, // eco
        { QStringLiteral("hamburger"), 0xea61 }, // lunch_dining
    };
    return QChar(icons.value(name, mortarPestle));
}

}
