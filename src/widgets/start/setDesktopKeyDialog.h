#pragma once

#include <QWidget>

class MyText;

// Takes the desktop's device key from the clipboard. Closes with "cancel",
// or with the key text as shown (possibly "").
class SetDesktopKeyDialog : public QWidget
{
    Q_OBJECT
public:
    explicit SetDesktopKeyDialog(QWidget* parent = nullptr);

    QString key() const { return m_key; }
    void paste();

private:
    void close(const QString& result);

    QString m_key;
    MyText* m_keyText;
};
