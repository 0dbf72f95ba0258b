/*
 * Styles the kit Button as the transparent, cream language button with a leading icon, and gives
 * it a translated reader name in place of its shown code.
 */
#include "components/languageButton.h"

#include "localizations/lang.h"

LanguageButton::LanguageButton(std::function<void()> onTap, const QString& title, QWidget* parent)
    : Button(std::move(onTap), look(title), parent)
{
}

QString LanguageButton::accessibleText() const
{
    // Readers hear the translation of "language", not the code on the button, such as "EN".
    return Lang::get(QStringLiteral("language"));
}

ButtonOptions LanguageButton::look(const QString& title)
{
    ButtonOptions o;
    o.backgroundColor = Qt::transparent;
    o.fontColor = Styles::cream;
    o.fontWeight = 500;
    o.key = QStringLiteral("LanguageButton");
    o.leadingIcon = Icons::language;
    o.leadingIconColor = Styles::cream;
    o.leadingIconSize = 20;
    o.leadingPadding = QMargins(8, 8, 4, 8);
    o.title = title;
    o.titlePadding = QMargins(4, 8, 8, 8);
    return o;
}
