#pragma once

#include "models/chefOrder.h"

#include <QDateTime>
#include <QWidget>
#include <functional>

class MyText;

// A kitchen order as one card: the header (type bar, where it goes, number,
// time and, on the paid tab, the time elapsed) over one row per dish. The
// header is 64 px high, more when its texts wrap.
class ChefOrderCard : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        // The paid form: place large over the number, with the elapsed time.
        bool paid = false;
        std::function<void(const ChefOrder&)> onHeaderTap {};
        std::function<void(const ChefOrder&, const ChefOrderItem&)> onDishTap {};
    };

    ChefOrderCard(const ChefOrder& order, Options options, QWidget* parent = nullptr);

    static QColor barColor(OrderType type);
    // The time of day since the order's, wrapped at midnight.
    static QString elapsed(QTime ordered, QTime now);

    const ChefOrder& order() const { return m_order; }
    // Sets the elapsed label alone, from the time of day now.
    void tick(QTime now);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitHeight();
    QWidget* header(const Options& options);
    QWidget* dishRow(const ChefOrderItem& item, const Options& options);

    ChefOrder m_order;
    QTime m_ordered;
    MyText* m_elapsed = nullptr;
};
