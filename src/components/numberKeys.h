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
    NumberKeys(const QStringList& labels, std::function<void(const QString&)> onKey, std::function<void()> onBackspace,
        QWidget* parent = nullptr);

    // The widest a cell may be on this platform for that many keys.
    static int cellWidth(qsizetype keyCount);
    int columns() const { return m_columns; }

private:
    int m_columns = 3;
};
