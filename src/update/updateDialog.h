#pragma once

#include <QList>
#include <QWidget>

class QFrame;

// The self-update's progress: a fixed text, the logo and a bar of 40 cells.
// The user cannot dismiss it; the update closes it when the download fails.
class UpdateDialog : public QWidget
{
    Q_OBJECT
public:
    static constexpr int cellCount = 40;

    explicit UpdateDialog(QWidget* parent = nullptr);

    int progress() const { return m_progress; }
    void setProgress(int percent);
    // Closes the dialog.
    void finish();

    // Cell i is filled when 2.5 * i is less than the percent.
    static int filledCells(int percent);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QList<QFrame*> m_cells;
    int m_progress = -1;
    bool m_finishing = false;
};
