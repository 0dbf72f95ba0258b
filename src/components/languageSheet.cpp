/*
 * Shows the language choices as a bottom sheet: a drag handle, then one tile and a thin divider
 * for each entry of languageRows. Tapping a tile stores its code in preferences and calls
 * Utils::onChangeLanguage if it is set. Whenever Lang emits changed, fill throws the rows away and
 * builds them again, so subtitles are read from Lang anew and the radio mark follows
 * Utils::language. languageModal opens the sheet through the navigator and completes when it
 * closes.
 */
#include "components/languageSheet.h"

#include "components/kitAccessibility.h"
#include "components/languageListTile.h"
#include "components/modalHandle.h"
#include "components/navigator.h"
#include "core/preferences.h"
#include "core/styles.h"
#include "core/utils.h"
#include "localizations/lang.h"

#include <QVBoxLayout>

// One entry: the name shown in its own script, the Lang key of its translated name, and the code
// stored in preferences.
struct LanguageRow
{
    const char* title;
    const char* subtitleKey;
    const char* code;
};

static const LanguageRow languageRows[] = {
    {"Монгол хэл", "mongolian", "mn"},
    {"English", "english", "en"},
    {"中國人", "chinese", "zh"},
    {"한국인", "korean", "ko"},
    {"日本", "japanese", "ja"},
    {"Italiano", "italian", "it"},
};

LanguageSheet::LanguageSheet(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ModalHandle);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(0);
    column->addLayout(m_rows);
    column->addSpacing(40);
    KitAccessibility::nameByKey(this, QStringLiteral("language"));
    fill();
    // The marks and subtitles follow the switch while the sheet is open.
    connect(&Lang::instance(), &Lang::changed, this, &LanguageSheet::fill);
}

void LanguageSheet::fill()
{
    // A row may be running its own tap: let it finish before it goes.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    for (const LanguageRow& row : languageRows) {
        const QString code = QString::fromLatin1(row.code);
        // code is captured by value because row is a loop reference. A tile is current when its
        // code equals Utils::language.
        auto* tile = new LanguageListTile([code] {
            Preferences::instance().setText(QStringLiteral("language"), code);
            if (Utils::onChangeLanguage)
                Utils::onChangeLanguage();
        },
            QString::fromUtf8(row.title), Lang::get(QString::fromLatin1(row.subtitleKey)), code == Utils::language);
        tile->setObjectName(code);
        m_rows->addWidget(tile);
        auto* divider = new QWidget;
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background: rgba(243, 218, 192, 30);"));
        m_rows->addWidget(divider);
    }
}

QCoro::Task<void> languageModal()
{
    Navigator* navigator = Utils::navigatorKey();
    // With no navigator the task completes at once and shows nothing.
    if (!navigator)
        co_return;
    co_await navigator->showBottomSheet(new LanguageSheet, Navigator::SheetOptions {.dismissible = true, .background = Styles::dark});
}
