#pragma once

#include "components/myText.h"

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <functional>

class QVariantAnimation;

// The iOS-style switch: a green track when on (or the on colour given), a
// white knob that slides.
// A tap only reports the wished value; the page sets it with setValue.
// The name is the object name for tests; readers hear the label that the
// page gives as the accessible name, else the text of the label it is
// labelled by, as that text now reads.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    ToggleSwitch(const QString& name, bool value, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

    bool value() const { return isChecked(); }
    void setValue(bool value);
    void setOnColor(const QColor& color);
    void labelBy(MyText* label) { m_label = label; }
    MyText* label() const { return m_label; }

    QSize sizeHint() const override { return {51, 31}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;

private:
    std::function<void(bool)> m_onChanged;
    QVariantAnimation* m_slide;
    QColor m_onColor;
    QPointer<MyText> m_label;
};
