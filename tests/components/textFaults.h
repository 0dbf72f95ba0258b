#pragma once

#include "components/myText.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QWidget>

// The words of text broken between two of its lines though each fits a
// line alone.
inline QStringList brokenWords(const MyText& text)
{
    QStringList faults;
    const QString whole = text.text();
    const QStringList lines = text.visibleLines();
    const QFontMetricsF metrics(text.style().font());
    const auto blank = [&](qsizetype at) { return at < 0 || at >= whole.size() || whole[at].isSpace(); };
    qsizetype at = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        at += lines[i].size();
        if (at < whole.size() && whole[at] == u'\n') {
            ++at;
            continue;
        }
        if (blank(at - 1) || blank(at))
            continue;
        qsizetype start = at - 1;
        while (!blank(start - 1))
            --start;
        qsizetype end = at;
        while (!blank(end))
            ++end;
        const QString word = whole.mid(start, end - start);
        // The view's font may be smaller than its style's: then the word fits all the more.
        if (metrics.horizontalAdvance(word) <= text.contentsRect().width())
            faults << QStringLiteral("\"%1\" breaks \"%2\"").arg(whole, word);
    }
    return faults;
}

// What a reader cannot read whole among the visible texts under root: a
// text cut short by its last line, a text higher than its view, a word
// broken between lines though it fits one.
inline QStringList textFaults(QWidget* root)
{
    QStringList faults;
    for (const MyText* text : root->findChildren<MyText*>()) {
        if (!text->isVisible() || text->text().isEmpty())
            continue;
        if (text->isElided())
            faults << QStringLiteral("\"%1\" is cut short").arg(text->text());
        else if (text->height() < text->heightForWidth(text->width()))
            faults << QStringLiteral("\"%1\" is higher than its view").arg(text->text());
        faults << brokenWords(*text);
    }
    return faults;
}
