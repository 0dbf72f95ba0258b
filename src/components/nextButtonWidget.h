/*
 * Declares the bar that wraps one accent NextButton. The forward declaration keeps nextButton.h
 * out of this header.
 */
#pragma once

#include "components/bottomButtonBar.h"

#include <functional>

class NextButton;

// The bottom bar with one accent NextButton.
class NextButtonWidget : public BottomButtonBar
{
    Q_OBJECT
public:
    NextButtonWidget(const QString& title, std::function<void()> onTap, QWidget* parent = nullptr);

private:
    static NextButton* make(const QString& title, std::function<void()> onTap);
};
