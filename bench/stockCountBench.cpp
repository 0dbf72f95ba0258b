// The stock count pane offscreen with 200, 2000 and 5000 lines: building it
// with the count to its first paint, one keystroke in a count field and one
// in the search field, each with its paint, against a plain repaint of the
// rows it then shows and against the bare parse of the count's reply, timed
// in turns. Bounds: at 2000 lines a keystroke costs at most a few plain
// repaints of its rows, the build and each keystroke at most so many bare
// parses, and the build grows linearly with the lines.
#include "inTurns.h"

#include "backOffice/decimalField.h"
#include "components/myTextField.h"
#include "core/buildSettings.h"
#include "core/jsonText.h"
#include "invoice/inventoryWidget.h"
#include "localizations/lang.h"
#include "models/invoiceBalance.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int sizes[] = { 200, 2000, 5000 };
constexpr int boundLines = 2000;
constexpr double frameMs = 16.0;
// A keystroke may cost this many plain repaints of the rows it shows.
constexpr double countKeyBound = 1.0;
constexpr double searchKeyBound = 6.0;
// The build and a keystroke may cost this many bare parses of the count's reply.
constexpr double buildParseBound = 30.0;
constexpr double countKeyParseBound = 0.25;
constexpr double searchKeyParseBound = 5.0;
// Per line, the largest count may cost this much more than the smallest.
constexpr double linearSlack = 2.0;
constexpr int buildRounds = 3;
constexpr int keyRounds = 21;

// The balances of a count of lines as the backend sends them.
QByteArray countReply(int lines)
{
    Json rows = Json::array();
    for (int i = 0; i < lines; ++i) {
        const std::string id = std::to_string(i);
        rows.push_back({ { "materialId", id }, { "materialItemId", id }, { "name", "Материал " + id }, { "measure", 0 },
            { "balance", double(i % 7) }, { "filter", 0 }, { "typeName", "Төрөл " + std::to_string(i % 4) },
            { "categoryName", "Ангилал " + std::to_string(i % 10) } });
    }
    return JsonText::dump(rows);
}

Inventory countOf(const QByteArray& reply)
{
    const Json parsed = *JsonText::parse(reply);
    QList<InvoiceBalance> rows;
    for (const Json& row : parsed)
        rows.append(*InvoiceBalance::fromJson(row));
    Inventory count;
    count.items = InvoiceBalance::toInventoryItems(rows);
    return count;
}

void flush()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

void press(QWidget* editor, Qt::Key key, const QString& text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &down);
}

// Keystrokes, a key into the editor and back out in turns, each timed with
// what the pane does and its paint, against a plain repaint of the rows it
// left shown, into an image of its size, and the bare parse of the reply.
TimedFigure typed(InventoryWidget& pane, QWidget* editor, Qt::Key key, const QString& text, const QByteArray& reply)
{
    QImage image(pane.size(), QImage::Format_ARGB32_Premultiplied);
    InTurns turns({ [&](int round) {
                       if (round % 2 == 0)
                           press(editor, key, text);
                       else
                           press(editor, Qt::Key_Backspace, QString());
                       flush();
                       pane.repaint();
                   },
        [&](int) { pane.render(&image); }, [&](int) { InTurns::bareParse(reply); } });
    turns.rounds(2 * keyRounds);
    return { turns.medianMs(0), turns.medianMs(1), turns.medianMs(2) };
}

struct Figures
{
    double buildMs = 0;
    double parseMs = 0;
    TimedFigure countKey;
    TimedFigure searchKey;
    double buildRatio() const { return buildMs / parseMs; }
};

Figures measure(int lines)
{
    const QByteArray reply = countReply(lines);
    const Inventory count = countOf(reply);
    std::unique_ptr<InventoryWidget> pane;
    // The pane of the round before goes first, untimed for the build.
    InTurns builds({ [&](int) {
                        pane.reset();
                        flush();
                    },
        [&](int) {
            pane = std::make_unique<InventoryWidget>();
            pane->resize(1280, 900);
            pane->setCount(count);
            pane->show();
            flush();
            pane->repaint();
        },
        [&](int) { InTurns::bareParse(reply); } });
    builds.rounds(buildRounds);
    Figures figures { .buildMs = builds.medianMs(1), .parseMs = builds.medianMs(2), .countKey = {}, .searchKey = {} };

    // A digit into the first line's empty field, then a backspace.
    QLineEdit* field = pane->countField(0)->editor();
    field->setFocus();
    figures.countKey = typed(*pane, field, Qt::Key_1, QStringLiteral("1"), reply);

    // "1" keeps the lines whose number holds a 1, the backspace brings all back.
    QLineEdit* search = pane->findChild<MyTextField*>(QStringLiteral("search"))->editor();
    search->setFocus();
    figures.searchKey = typed(*pane, search, Qt::Key_1, QStringLiteral("1"), reply);
    pane.reset();
    flush();
    return figures;
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Lang::instance().setTables(*QCoro::waitFor(initializeI18n()));
    // Nothing answers: the pane keeps the count given.
    BuildSettings::instance().apiHost = QStringLiteral("127.0.0.1:9");
    bool within = true;
    std::vector<std::pair<int, Figures>> all;
    for (const int lines : sizes) {
        const Figures f = measure(lines);
        all.emplace_back(lines, f);
        std::printf("stock count, %d lines: build %.1f ms (%.3f ms a line), bare parse %.2f ms, ratio %.2f; count keystroke %.2f ms, "
                    "plain repaint %.2f ms, ratio %.2f, bare parse %.2f ms, ratio %.2f; search keystroke %.2f ms, plain repaint %.2f ms, "
                    "ratio %.2f, bare parse %.2f ms, ratio %.2f\n",
            lines, f.buildMs, f.buildMs / lines, f.parseMs, f.buildRatio(), f.countKey.ms, f.countKey.repaintMs, f.countKey.ratio(),
            f.countKey.parseMs, f.countKey.parseRatio(), f.searchKey.ms, f.searchKey.repaintMs, f.searchKey.ratio(),
            f.searchKey.parseMs, f.searchKey.parseRatio());
        std::fflush(stdout);
        if (lines == boundLines)
            within = within && f.countKey.ratio() <= countKeyBound && f.searchKey.ratio() <= searchKeyBound
                && f.buildRatio() <= buildParseBound && f.countKey.parseRatio() <= countKeyParseBound
                && f.searchKey.parseRatio() <= searchKeyParseBound;
    }
    const double growth = (all.back().second.buildMs / all.back().first) / (all.front().second.buildMs / all.front().first);
    const Figures& bound = std::find_if(all.begin(), all.end(), [](const auto& one) { return one.first == boundLines; })->second;
    std::printf("build per line, %d against %d lines: %.2f (bound %.1f); at %d lines, keystroke against plain repaint: count %.2f (bound %.1f), "
                "search %.2f (bound %.1f); against the bare parse: build %.2f (bound %.1f), count %.2f (bound %.2f), search %.2f (bound %.1f); "
                "the %.0f ms frame: count %.2f ms, search %.2f ms\n",
        all.back().first, all.front().first, growth, linearSlack, boundLines, bound.countKey.ratio(), countKeyBound, bound.searchKey.ratio(),
        searchKeyBound, bound.buildRatio(), buildParseBound, bound.countKey.parseRatio(), countKeyParseBound, bound.searchKey.parseRatio(),
        searchKeyParseBound, frameMs, bound.countKey.ms, bound.searchKey.ms);
    within = within && growth <= linearSlack;
    std::printf("%s\n", within ? "within bounds" : "BOUND MISSED");
    return within ? 0 : 1;
}
