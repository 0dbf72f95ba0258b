#pragma once

#include "components/myText.h"

// The value at a row's right end: one light line, end-aligned.
class TileTrailingText : public MyText
{
    Q_OBJECT
public:
    TileTrailingText(const QString& text, const QColor& color = Styles::dark, double size = 16, QWidget* parent = nullptr);
};
