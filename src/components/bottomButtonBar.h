#pragma once

#include "core/styles.h"

#include <QWidget>
#include <optional>

class Button;

// A strip in the dark colour holding one button, at least of the given
// height and as high as its wrapped title needs, with rounded lower
// corners and an optional glow under it.
class BottomButtonBar : public QWidget
{
    Q_OBJECT
public:
    Button* button() const { return m_button; }

protected:
    BottomButtonBar(Button* button, double height, double margin, std::optional<BoxShadow> glow, QWidget* parent);
    void paintEvent(QPaintEvent* event) override;

private:
    Button* m_button;
    std::optional<BoxShadow> m_glow;
};
