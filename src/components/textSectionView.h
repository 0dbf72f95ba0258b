#pragma once

#include "components/myText.h"
#include "models/textSection.h"

#include <QWidget>

// One section of a reading page: its title (none when "") in titleStyle,
// gap, then its text (none when "") in light 14.
class TextSectionView : public QWidget
{
    Q_OBJECT
public:
    TextSectionView(const TextSection& section, const TextStyle& titleStyle, double gap, QWidget* parent = nullptr);
};
