/*
 * Builds the dark 56px app bar whose leading button opens the language sheet and whose title
 * follows the current language code.
 */
#include "components/languageAppBar.h"

#include "components/languageButton.h"
#include "components/languageSheet.h"
#include "core/styles.h"
#include "core/utils.h"
#include "localizations/lang.h"

#include <QHBoxLayout>
#include <QPainter>

LanguageAppBar::LanguageAppBar(const QList<QWidget*>& actions, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LanguageAppBar"));
    setFixedHeight(56);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    m_button = new LanguageButton([] {
        // The task is not awaited, so the tap handler does not wait for the sheet's result.
        QCoro::Task<void> sheet = languageModal();
        Q_UNUSED(sheet);
    },
        Utils::language.toUpper());
    row->addWidget(m_button);
    row->addStretch();
    for (QWidget* action : actions)
        row->addWidget(action);
    // Utils::language is read again each time the binding runs, so the title shows the current
    // code in capitals.
    Lang::bind(this, [this] { m_button->setTitle(Utils::language.toUpper()); });
}

void LanguageAppBar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Styles::dark);
}
