#pragma once

#include "core/jsonText.h"
#include "localizations/lang.h"

#include <QWidget>

class Navigator;

namespace Utils {
// First run of the program: route "/" shows the onboarding pages.
inline bool isFirst = true;
}

// The root: the main window with the program's one navigator, the routes,
// the theme and the current language.
class MyApp : public QWidget
{
    Q_OBJECT
public:
    explicit MyApp(TranslationTables tables, QWidget* parent = nullptr);

    Navigator* navigator() const { return m_navigator; }
    // The page of a route: "/", "/main" or "/notifications".
    static QWidget* route(const QString& name);

    // After the language sheet stored a code; code stands in when none is stored.
    static void onChangeLanguage(const QString& code = QString());
    // Push messages that arrive while the program is not in the foreground.
    static QCoro::Task<void> firebaseMessagingBackgroundHandler(QByteArray data);

    static QString fetchLocale();
    static bool checkIsFirst();

private:
    // The payment hub fetches under the loading dialog and closes overlays.
    static void installPaymentHubDialogs();

    Navigator* m_navigator;
};
