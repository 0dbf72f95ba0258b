#pragma once

#include "components/myText.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class MaterialPicker;
class QVBoxLayout;
class StockFrame;

// Pieces that the pages of the stock panes share.
namespace StockPage {

inline const TextStyle hintLook {.weight = 300, .size = 14, .color = Styles::muted};

// A page named name whose column the caller fills.
QWidget* pageColumn(const QString& name, QVBoxLayout*& column);
// child in a white rounded card named name, margins inside it.
QWidget* whiteCard(QWidget* child, QMargins margins = QMargins(16, 8, 12, 8), const QString& name = QStringLiteral("whiteCard"));
// count rows made by row, one under the other.
QWidget* rowGroup(const QString& name, int count, const std::function<QWidget*(int)>& row);
MyText* namedText(const QString& name, const QString& text, const TextStyle& look);
// The closing line of an order list: its count, or how to reload it.
MyText* ordersFooter(int count);

// Moves widget, a part that outlives the page, into park unless it is there.
void park(QWidget* park, QWidget* widget);

// The bar and content of the page a pane shows.
struct ShownPage
{
    QPointer<QWidget> bar;
    QPointer<QWidget> content;
};

// How a pane rebuilds its page: parkKept parks the parts that outlive it;
// the picker, when given, is shown instead of a made page.
struct PageRebuild
{
    std::function<void()> parkKept;
    MaterialPicker* picker = nullptr;
    std::function<QWidget*()> bar;
    std::function<QWidget*()> content;
};

// Replaces the page of pane's frame; the parts shown before are deleted,
// and the widget that had the focus gets it back while it is still shown.
void rebuildPage(QWidget* pane, StockFrame* frame, ShownPage& shown, const PageRebuild& how);

// The label of the by-piece switch of the stock panes.
inline QString byPieceLabel(bool byPiece)
{
    return byPiece ? QStringLiteral("Ширхэгээр") : QStringLiteral("Хэмжээгээр");
}

// A tap handler that starts run's coroutine and leaves it to finish.
template <class Run>
std::function<void()> detached(Run run)
{
    return [run] {
        auto task = run();
        Q_UNUSED(task);
    };
}

inline bool saidYes(const std::optional<QString>& answer)
{
    return answer == QStringLiteral("yes");
}

}
