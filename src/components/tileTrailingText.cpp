/*
 * A MyText fixed to weight 300, 0.15 letter spacing, trailing alignment and one line; only colour
 * and size vary.
 */
#include "components/tileTrailingText.h"

TileTrailingText::TileTrailingText(const QString& text, const QColor& color, double size, QWidget* parent)
    : MyText(text, TextStyle {.weight = 300, .size = size, .color = color, .letterSpacing = 0.15, .alignment = Qt::AlignTrailing, .maxLines = 1}, parent)
{
}
