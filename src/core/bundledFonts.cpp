/*
 * Registers each font resource with the application font database once per path and caches its
 * family name, so text and icons can ask for a font on every call.
 */
#include "core/bundledFonts.h"

#include <QFontDatabase>
#include <QHash>

QString BundledFonts::family(const QString& resourcePath)
{
    static QHash<QString, QString> families;
    const auto known = families.constFind(resourcePath);
    if (known != families.constEnd())
        return *known;
    const int id = QFontDatabase::addApplicationFont(resourcePath);
    const QStringList found = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    const QString name = found.value(0);
    // A failure is cached as an empty name, so a bad path is not loaded again.
    families.insert(resourcePath, name);
    return name;
}

QFont BundledFonts::text(int pixelSize)
{
    QFont font(family(QStringLiteral(":/assets/fonts/Rubik-Regular.ttf")));
    font.setPixelSize(pixelSize);
    return font;
}

QFont BundledFonts::icons(int pixelSize)
{
    QFont font(family(QStringLiteral(":/assets/fonts/MaterialIcons-Regular.ttf")));
    font.setPixelSize(pixelSize);
    return font;
}
