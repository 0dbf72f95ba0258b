#pragma once

#include "components/myText.h"

#include <QString>
#include <functional>
#include <optional>

class QVBoxLayout;
class QWidget;

// Pieces that the pages of the stock panes share.
namespace StockPage {

inline const TextStyle hintLook {.weight = 300, .size = 14, .color = Styles::muted};

// A page named name whose column the caller fills.
QWidget* pageColumn(const QString& name, QVBoxLayout*& column);
// child in a white rounded card.
QWidget* whiteCard(QWidget* child);
// count rows made by row, one under the other.
QWidget* rowGroup(const QString& name, int count, const std::function<QWidget*(int)>& row);
MyText* namedText(const QString& name, const QString& text, const TextStyle& look);
// The closing line of an order list: its count, or how to reload it.
MyText* ordersFooter(int count);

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
