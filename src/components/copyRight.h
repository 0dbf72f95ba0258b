#pragma once

#include "components/myText.h"

// The small two-line notice at the foot of the settings tab, on its dark ground.
class CopyRight : public MyText
{
    Q_OBJECT
public:
    explicit CopyRight(QWidget* parent = nullptr);

    static QString text(int year, const QString& version);
};
