#pragma once

#include <QColor>
#include <QString>

// One shown row of a payroll sheet.
struct SalarySimple
{
    QString label;
    QString value;
    QColor valueColor;
    QColor background;
    int fontWeight = 400;
};
