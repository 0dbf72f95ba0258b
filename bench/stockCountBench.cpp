// The stock count pane offscreen with 200, 2000 and 5000 lines: building it
// with the count to its first paint, one keystroke in a count field and one
// in the search field, each with its paint, against a plain repaint of the
// rows it then shows. Bounds: at 2000 lines a keystroke costs at most a few
// plain repaints of its rows, and the build grows linearly with the lines.
#include "backOffice/decimalField.h"
#include "components/myTextField.h"
#include "core/buildSettings.h"
#include "invoice/inventoryWidget.h"
#include "localizations/lang.h"
#include "models/invoiceBalance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int sizes[] = { 200, 2000, 5000 };
constexpr int boundLines = 2000;
constexpr double frameMs = 16.0;
// A keystroke may cost this many plain repaints of the rows it shows.
constexpr double countKeyBound = 1.0;
constexpr double searchKeyBound = 6.0;
// Per line, the largest count may cost this much more than the smallest.
constexpr double linearSlack = 2.0;
constexpr int buildRounds = 3;
constexpr int keyRounds = 21;

Inventory bigCount(int lines)
{
    QList<InvoiceBalance> rows;
    for (int i = 0; i < lines; ++i)
        rows.append(InvoiceBalance { .materialId = QString::number(i), .materialItemId = QString::number(i),
            .name = QStringLiteral("Материал %1").arg(i), .measure = Measure::Gramm, .balance = double(i % 7), .filter = 0,
            .typeName = QStringLiteral("Төрөл %1").arg(i % 4), .categoryName = QStringLiteral("Ангилал %1").arg(i % 10) });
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

double elapsedMs(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> times)
{
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

void press(QWidget* editor, Qt::Key key, const QString& text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &down);
}

// Keystrokes timed with what the pane does and its paint, each followed by
// a plain repaint of the rows it left shown, into an image of its size.
struct Keys
{
    std::vector<double> keys;
    std::vector<double> repaints;
    QImage image;

    void type(InventoryWidget& pane, QWidget* editor, Qt::Key key, const QString& text)
    {
        keys.push_back(elapsedMs([&] {
            press(editor, key, text);
            flush();
            pane.repaint();
        }));
        image = QImage(pane.size(), QImage::Format_ARGB32_Premultiplied);
        repaints.push_back(elapsedMs([&] { pane.render(&image); }));
    }
};

struct KeyFigures
{
    double keyMs = 0;
    double repaintMs = 0;
    double ratio() const { return keyMs / repaintMs; }
};

KeyFigures figuresOf(const Keys& typed)
{
    return { median(typed.keys), median(typed.repaints) };
}

struct Figures
{
    double buildMs = 0;
    KeyFigures countKey;
    KeyFigures searchKey;
};

Figures measure(int lines)
{
    const Inventory count = bigCount(lines);
    std::unique_ptr<InventoryWidget> pane;
    std::vector<double> builds;
    for (int r = 0; r < buildRounds; ++r) {
        pane.reset();
        flush();
        builds.push_back(elapsedMs([&] {
            pane = std::make_unique<InventoryWidget>();
            pane->resize(1280, 900);
            pane->setCount(count);
            pane->show();
            flush();
            pane->repaint();
        }));
    }
    Figures figures { .buildMs = median(builds), .countKey = {}, .searchKey = {} };

    // A digit into the first line's empty field, then a backspace.
    QLineEdit* field = pane->countField(0)->editor();
    field->setFocus();
    Keys counts;
    for (int r = 0; r < keyRounds; ++r) {
        counts.type(*pane, field, Qt::Key(Qt::Key_1 + r % 9), QString::number(1 + r % 9));
        counts.type(*pane, field, Qt::Key_Backspace, QString());
    }
    figures.countKey = figuresOf(counts);

    // "1" keeps the lines whose number holds a 1, the backspace brings all back.
    QLineEdit* search = pane->findChild<MyTextField*>(QStringLiteral("search"))->editor();
    search->setFocus();
    Keys searches;
    for (int r = 0; r < keyRounds; ++r) {
        searches.type(*pane, search, Qt::Key_1, QStringLiteral("1"));
        searches.type(*pane, search, Qt::Key_Backspace, QString());
    }
    figures.searchKey = figuresOf(searches);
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
        std::printf("stock count, %d lines: build %.1f ms (%.3f ms a line); count keystroke %.2f ms, plain repaint %.2f ms, ratio %.2f; "
                    "search keystroke %.2f ms, plain repaint %.2f ms, ratio %.2f\n",
            lines, f.buildMs, f.buildMs / lines, f.countKey.keyMs, f.countKey.repaintMs, f.countKey.ratio(), f.searchKey.keyMs,
            f.searchKey.repaintMs, f.searchKey.ratio());
        if (lines == boundLines)
            within = within && f.countKey.ratio() <= countKeyBound && f.searchKey.ratio() <= searchKeyBound;
    }
    const double growth = (all.back().second.buildMs / all.back().first) / (all.front().second.buildMs / all.front().first);
    const Figures& bound = std::find_if(all.begin(), all.end(), [](const auto& one) { return one.first == boundLines; })->second;
    std::printf("build per line, %d against %d lines: %.2f (bound %.1f); at %d lines, keystroke against plain repaint: count %.2f (bound %.1f), "
                "search %.2f (bound %.1f); the %.0f ms frame: count %.2f ms, search %.2f ms\n",
        all.back().first, all.front().first, growth, linearSlack, boundLines, bound.countKey.ratio(), countKeyBound, bound.searchKey.ratio(),
        searchKeyBound, frameMs, bound.countKey.keyMs, bound.searchKey.keyMs);
    within = within && growth <= linearSlack;
    std::printf("%s\n", within ? "within bounds" : "BOUND MISSED");
    return within ? 0 : 1;
}
