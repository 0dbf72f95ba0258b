#pragma once

#include "components/accessibleControl.h"
#include "components/myText.h"
#include "models/chefOrder.h"

#include <QWidget>


// One dish row of a kitchen card: the quantity badge (blue to take away,
// orange to eat in), the name on at most two lines and the dish picture.
// Readers hear the quantity, the name, whether it is to take away and the
// order's number.
class ChefOrderItemListTile : public QWidget, public AccessibleControl
{
    Q_OBJECT
public:
    ChefOrderItemListTile(const ChefOrder& order, const ChefOrderItem& item, QWidget* parent = nullptr);

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    QString accessibleText() const override { return m_spoken; }

    static constexpr int rowHeight = 58;
    static constexpr double nameSize = 20;
    static QColor badgeColor(bool toTake);
    // Whether a row of a card that wide has room for the picture beside a
    // name of a few words.
    static bool hasPictureRoom(double cardWidth);
    // The width the name gets in a card that wide.
    static double nameRoom(double cardWidth);
    // The largest size, style's at most and least's at least, at which
    // every word of texts fits room, so that texts break between words only.
    static double fittingSize(const QStringList& texts, double room, const TextStyle& style = nameStyle(), double least = 10);
    static TextStyle nameStyle() { return TextStyle { .weight = 500, .size = nameSize, .color = Styles::dark, .maxLines = 2 }; }

    // Shows the name at size, the picture as the card's width allows.
    void fit(double cardWidth, double size);
    // Paints widget's ground in colour, under what it paints.
    static void setGround(QWidget* widget, const QColor& color);

private:
    static QString spoken(const ChefOrder& order, const ChefOrderItem& item);

    QString m_spoken;
    MyText* m_name;
    QWidget* m_picture;
};
