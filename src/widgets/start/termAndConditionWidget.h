#pragma once

#include "models/textSection.h"

#include <QWidget>
#include <functional>
#include <optional>

class Button;
class NextButton;
class QCheckBox;

// The terms of service, English for "en" and Mongolian otherwise. In
// first-run mode there is no back button and the last section ends with the
// approval box and the continue button that opens the shell.
class TermAndConditionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TermAndConditionWidget(std::optional<QString> title = std::nullopt, std::optional<bool> isFirst = std::nullopt,
        QWidget* parent = nullptr);

    const QList<TermAndCondition>& sections() const { return m_sections; }
    bool isApproved() const { return m_approved; }
    void setApproved(bool approved);
    QCheckBox* approveBox() const { return m_box; }
    // Makes the shell that continue leads to; installed by the root.
    static inline std::function<QWidget*()> shellPage;
    Button* continueButton() const { return m_continue; }

private:
    static void openShell();
    QWidget* approval();

    QList<TermAndCondition> m_sections;
    bool m_approved = false;
    QCheckBox* m_box = nullptr;
    Button* m_continue = nullptr;
};
