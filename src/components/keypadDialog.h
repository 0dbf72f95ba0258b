#pragma once

#include "components/numberKeys.h"

#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class DialogButton;
class QVBoxLayout;

// The frame of the checkout's key-pad dialogs: on a dark rounded panel of
// a fixed width (at most the screen's), the views added on top, the key pad, a divider and a row
// of two equal buttons, cancel and done. Done is faded and inert while
// disabled; cancel closes the dialog with the value given.
class KeypadDialog : public QWidget
{
    Q_OBJECT
public:
    // The labels of the digit key pad, in order.
    static const QStringList digitKeys;

    bool isDoneEnabled() const { return m_doneEnabled; }
    NumberKeys* keys() const { return m_keys; }
    DialogButton* doneButton() const { return m_done; }

    // The key pad's actions, also for tests.
    virtual void tapKey(const QString& label) = 0;
    virtual void backspace() = 0;
    virtual QCoro::Task<void> tapDone() = 0;

protected:
    KeypadDialog(int width, std::optional<QString> cancelValue, QWidget* parent = nullptr);

    void addView(QWidget* view);
    // Puts up a key pad of labels in place of the one shown, unless that
    // one has the same labels and width.
    void setKeys(const QStringList& labels, NumberKeys::Grid grid);
    void removeKeys();
    void setDoneEnabled(bool enabled);
    void setDoneTitle(const QString& title);
    void close(std::optional<QString> value);

    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_views;
    QVBoxLayout* m_keyBox;
    NumberKeys* m_keys = nullptr;
    QStringList m_keyLabels;
    int m_keyWidth = 0;
    DialogButton* m_done;
    bool m_doneEnabled = false;
};
