#pragma once

#include <QList>
#include <QWidget>

class MyText;

struct PageAppBarOptions
{
    QList<QWidget*> actions {};
    // Stands in the leading slot; a MyBackButton when none is given.
    QWidget* backButton = nullptr;
    QString hint {};
    bool showBackButton = true;
    // A translation key: the title follows the language.
    QString titleKey {};
};

// The app bar of full pages: dark, title centred (on two lines when one
// is too short, on one above an optional hint line), the back button at
// the left and the actions at the right.
class PageAppBar : public QWidget
{
    Q_OBJECT
public:
    explicit PageAppBar(const QString& title, PageAppBarOptions options = {}, QWidget* parent = nullptr);

    MyText* titleView() const { return m_title; }
    QWidget* leadingSlot() const { return m_leading; }
    // A bar made with a hint changes it here.
    void setHint(const QString& hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QWidget* m_leading;
    QWidget* m_actions;
    QWidget* m_centre;
    MyText* m_title;
    MyText* m_hint = nullptr;
};
