#pragma once

#include <QList>
#include <QWidget>

class LanguageButton;

// The app bar with the language button as its title and the caller's
// actions at the right; the button shows the current code in capitals.
class LanguageAppBar : public QWidget
{
    Q_OBJECT
public:
    explicit LanguageAppBar(const QList<QWidget*>& actions = {}, QWidget* parent = nullptr);

    LanguageButton* languageButton() const { return m_button; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LanguageButton* m_button;
};
