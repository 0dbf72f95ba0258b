#pragma once

#include <QWidget>
#include <functional>

class Button;

// The thank-you view's bottom bar: one button "Шинэ захиалга хийх"; wider
// than 800 the bar keeps side margins of half the excess.
class PaymentFooter : public QWidget
{
    Q_OBJECT
public:
    explicit PaymentFooter(std::function<void()> onTap, QWidget* parent = nullptr);

    Button* button() const { return m_button; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Button* m_button;
};
