#pragma once

#include <QWidget>

// Five sections about the chain, English for "en" and Mongolian otherwise,
// following the language at every redraw.
class AboutUsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AboutUsWidget(QWidget* parent = nullptr);

private:
    void rebuild();

    class QScrollArea* m_scroll;
};
