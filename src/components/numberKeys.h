#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

// The on-screen key pad: one key per label in order, "backspace" drawn as
// an icon. Keys report their label as listed.
class NumberKeys : public QWidget
{
    Q_OBJECT
public:
    // A box of fixed width and columns; cells share the width. Key labels
    // at fontSize, the platform's size when 0.
    struct Grid
    {
        int width = 0;
        int columns = 3;
        double fontSize = 0;
    };

    NumberKeys(const QStringList& labels, std::function<void(const QString&)> onKey, std::function<void()> onBackspace,
        QWidget* parent = nullptr);
    NumberKeys(const QStringList& labels, Grid grid, std::function<void(const QString&)> onKey, std::function<void()> onBackspace,
        QWidget* parent = nullptr);

    // The widest a cell may be on this platform for that many keys.
    static int cellWidth(qsizetype keyCount);
    int columns() const { return m_columns; }

private:
    void build(const QStringList& labels, int cell, double fontSize, const std::function<void(const QString&)>& onKey,
        const std::function<void()>& onBackspace);

    int m_columns = 3;
};
