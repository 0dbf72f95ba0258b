/*
 * Finds texts a window still shows in a language it has left. The constructor keys the left
 * table's translations by their folded form, leaving out any that the current language also uses
 * and any fixed language names. in then walks the visible widgets and the accessible tree, and add
 * checks each text, whole and part by part, against those keys.
 */
#include "fakes/languageLeftovers.h"

#include "components/accessibleTree.h"
#include "core/utils.h"
#include "localizations/lang.h"

#include <QRegularExpression>
#include <QSet>
#include <qcoro/qcorotask.h>

namespace {

QString folded(const QString& text)
{
    return text.trimmed().toCaseFolded();
}

// Fixed texts that a table happens to hold as a translation too: the
// languages' own names on the language sheet.
bool isFixed(const QString& foldedText)
{
    static const QStringList texts { QStringLiteral("Монгол хэл"), QStringLiteral("English"), QStringLiteral("中國人"),
        QStringLiteral("한국인"), QStringLiteral("日本"), QStringLiteral("Italiano") };
    return texts.contains(foldedText, Qt::CaseInsensitive);
}

// A text of several parts (a tile's texts joined, lines) counts part by part too.
QStringList parts(const QString& text)
{
    // For example, "Save, Cancel" yields "Save, Cancel", "Save" and "Cancel": the whole text is
    // tried first.
    static const QRegularExpression separator(QStringLiteral(", |\\n"));
    QStringList all { text };
    if (text.contains(separator))
        all += text.split(separator, Qt::SkipEmptyParts);
    return all;
}

}

LanguageLeftovers::LanguageLeftovers(const QString& left)
    : m_left(left)
{
    // Tables are loaded by waiting synchronously on the coroutine, only when none are set yet.
    if (Lang::instance().tables().isEmpty())
        Lang::instance().setTables(*QCoro::waitFor(initializeI18n()));
    const TranslationTables& tables = Lang::instance().tables();
    QSet<QString> current;
    for (const QString& text : tables.value(Utils::language))
        current.insert(folded(text));
    const TranslationTable& table = tables.value(left);
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const QString text = folded(it.value());
        // Empty texts are never keyed, so an empty widget text can never match. When two keys
        // share one translation, the later key in iteration overwrites the earlier one.
        if (!text.isEmpty() && !current.contains(text) && !isFixed(text))
            m_keys.insert(text, it.key());
    }
}

void LanguageLeftovers::add(QStringList& found, const QString& where, const QString& text) const
{
    for (const QString& part : parts(text)) {
        const auto key = m_keys.constFind(folded(part));
        if (key != m_keys.cend()) {
            found << QStringLiteral("%1 still says \"%2\", the %3 of \"%4\"").arg(where, part, m_left, *key);
            // One report per text: the first matching part ends the search.
            return;
        }
    }
}

QStringList LanguageLeftovers::in(QWidget* root) const
{
    QStringList found;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        add(found, describe(widget), shownText(widget));
        // A button's own text is checked separately as well as the generic shown text.
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            add(found, describe(widget), button->text());
        add(found, describe(widget) + QStringLiteral("'s name"), widget->accessibleName());
    }
    const AccessibleTree tree(root);
    // Accessible nodes are checked too, so a text read aloud but not drawn is still caught.
    for (auto it = tree.nodes.cbegin(); it != tree.nodes.cend(); ++it) {
        const auto* widget = qobject_cast<const QWidget*>(it.key());
        const QString where = (widget ? describe(widget) : it.key()->objectName()) + QStringLiteral("'s node");
        add(found, where, it.value()->text(QAccessible::Name));
        add(found, where, it.value()->text(QAccessible::Description));
    }
    // The same leftover can surface through both the widget pass and its accessible node.
    found.removeDuplicates();
    return found;
}
