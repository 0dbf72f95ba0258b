#pragma once

#include <QTimer>
#include <QWidget>

// A thin progress bar without a known end: a segment that runs across a
// faint track while the bar is shown.
class RunningProgressBar : public QWidget
{
    Q_OBJECT
public:
    RunningProgressBar(const QColor& color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor m_color;
    QTimer m_timer;
    int m_phase = 0;
};
