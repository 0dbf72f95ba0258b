#pragma once

#include "components/myText.h"
#include "models/chefOrder.h"

#include <QDateTime>
#include <QWidget>
#include <functional>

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

    // The sizes every card of a tab is drawn at, for the cards' width.
    struct Fit
    {
        double width = 0;
        double dishSize = 0;
        double largeSize = 0;
        double smallSize = 0;
        bool operator==(const Fit&) const = default;
    };

    ChefOrderCard(const ChefOrder& order, Options options, QWidget* parent = nullptr);

    static TextStyle largeStyle();
    static TextStyle smallStyle();

    static QColor barColor(OrderType type);
    // The time of day since the order's, wrapped at midnight.
    static QString elapsed(QTime ordered, QTime now);

    const ChefOrder& order() const { return m_order; }
    // Sets the elapsed label alone, from the time of day now.
    void tick(QTime now);
    // The largest sizes, the header styles' at most, at which each word of
    // the header's lines fits a card width wide; width and those sizes only.
    Fit headerFit(double width) const;
    // Draws the header's lines and the dish names at fit's sizes.
    void fit(const Fit& fit);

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
    MyText* m_large = nullptr;
    MyText* m_small = nullptr;
    MyText* m_time = nullptr;
    MyText* m_elapsed = nullptr;
    mutable Fit m_headerFit;
};
