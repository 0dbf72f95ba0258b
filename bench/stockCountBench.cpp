// The stock count pane with a count of 2000 lines, offscreen: one keystroke
// in a count field (quantity, field text, gap and its colour, painted)
// against building the pane with the count and its first paint.
#include "backOffice/decimalField.h"
#include "core/buildSettings.h"
#include "invoice/inventoryWidget.h"
#include "localizations/lang.h"
#include "models/invoiceBalance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int lineCount = 2000;
constexpr int rounds = 5;

Inventory bigCount()
{
    Inventory count;
    QList<InvoiceBalance> rows;
    for (int i = 0; i < lineCount; ++i)
        rows.append(InvoiceBalance {.materialId = QString::number(i), .materialItemId = QString::number(i),
            .name = QStringLiteral("Материал %1").arg(i), .measure = Measure::Gramm, .balance = double(i % 7), .filter = 0,
            .typeName = QStringLiteral("Төрөл %1").arg(i % 4), .categoryName = QStringLiteral("Ангилал %1").arg(i % 10)});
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

double fastestMs(int times, const std::function<void()>& step)
{
    double best = 1e9;
    for (int r = 0; r < times; ++r) {
        QElapsedTimer timer;
        timer.start();
        step();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void press(QLineEdit* editor, Qt::Key key, const QString& text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &down);
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Lang::instance().setTables(*QCoro::waitFor(initializeI18n()));
    // Nothing answers: the pane keeps the count given.
    BuildSettings::instance().apiHost = QStringLiteral("127.0.0.1:9");
    const Inventory count = bigCount();
    std::unique_ptr<InventoryWidget> pane;
    double build = 1e9;
    for (int r = 0; r < rounds; ++r) {
        pane.reset();
        flush();
        build = std::min(build, fastestMs(1, [&] {
            pane = std::make_unique<InventoryWidget>();
            pane->resize(1280, 900);
            pane->setCount(count);
            pane->show();
            flush();
            pane->repaint();
        }));
    }
    QLineEdit* editor = pane->countField(1)->editor();
    editor->setFocus();
    int digit = 0;
    // One key a step: a digit into the empty field, then a backspace.
    const double keystroke = fastestMs(rounds * 8, [&] {
        if (editor->text().isEmpty()) {
            digit = digit % 9 + 1;
            press(editor, Qt::Key(Qt::Key_0 + digit), QString::number(digit));
        } else {
            press(editor, Qt::Key_Backspace, QString());
        }
        flush();
        pane->repaint();
    });
    const double ratio = keystroke / build;
    std::printf("stock count, %d lines: build %.1f ms, keystroke %.2f ms, keystroke/build %.4f (bound 0.05)\n", lineCount, build,
        keystroke, ratio);
    return ratio <= 0.05 ? 0 : 1;
}
