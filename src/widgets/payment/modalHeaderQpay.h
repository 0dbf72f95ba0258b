#pragma once

#include <QWidget>
#include <functional>

class Button;

// The QPay sheet's header, 56 high: the title, a text button that switches
// the view and a close button.
class ModalHeaderQpay : public QWidget
{
    Q_OBJECT
public:
    ModalHeaderQpay(const QString& title, const QString& toggleText, std::function<void()> onToggle, std::function<void()> onClose,
        QWidget* parent = nullptr);

    Button* toggle() const { return m_toggle; }
    Button* closeButton() const { return m_close; }

private:
    Button* m_toggle;
    Button* m_close;
};
