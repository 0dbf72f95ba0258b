#pragma once

#include <QDir>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class MyText;
class QAccessibleInterface;

// What a person gets from a shown screen: every visible text fits its room
// and breaks between words, reads against the ground painted under it,
// controls neither overlap nor leave the window, each control is named
// by what it shows, and Tab and a reader go through a scrolled list as
// the screen shows it. Only the navigator's shown routes are looked at.
class ScreenCheck
{
public:
    struct Fault
    {
        QString what;
        QString path;
        QString text;
        QRect rect;
    };

    // A text view may end its last line with an ellipsis, its name holding
    // the whole text, but for those inside whole (root itself included),
    // which must show all of it.
    explicit ScreenCheck(QWidget* root, const QList<const QWidget*>& whole = {});

    const QList<Fault>& faults() const { return m_faults; }
    // One line per fault: path, text, rectangle and what is wrong.
    QString report() const;
    // The picture with every faulty rectangle marked.
    QImage marked() const;

    // Checks root; on a fault saves <folder>/<name>-<language>-faults.png
    // and gives the report, else an empty string. A window is checked again
    // at each of widths, named <name>-<width>, then takes its size back.
    static QString run(QWidget* root, const QDir& folder, const QString& name, const QList<int>& widths = {},
        const QList<const QWidget*>& whole = {});

    // Fails the running test with run()'s report.
    static void verify(QWidget* root, const QDir& folder, const QString& name, const QList<int>& widths = {});

private:
    void checkText(const QWidget* widget);
    void checkElidedRoom(const MyText* view);
    void checkWords(const QWidget* widget);
    void checkContrast(const QWidget* widget);
    void checkPaintedInk(const QWidget* widget);
    void checkGround(const QWidget* widget, const QRect& shown);
    void checkControls(const QList<const QWidget*>& controls);
    void checkName(const QWidget* widget);
    void checkTabOrder(const QWidget* list);
    const QWidget* stopInRows(const QList<const QWidget*>& stops, const QWidget* upper, const QWidget* lower) const;
    void checkReadingOrder(QAccessibleInterface* node);
    void add(const QWidget* widget, const QString& what);

    bool isShown(const QWidget* widget) const;
    bool mustReadWhole(const QWidget* widget) const;
    const QWidget* layer(const QWidget* widget) const;
    bool isUnderLayer(const QWidget* widget) const;
    bool isUnderBarrier(const QWidget* widget) const;
    bool liesOn(const QWidget* upper, const QWidget* lower) const;
    bool isScrolled(const QWidget* widget) const;
    QRect inRoot(const QWidget* widget) const;
    QRect roomOf(const QWidget* widget) const;
    QRect visiblePart(const QWidget* widget) const;
    const QWidget* cutBy(const QWidget* widget) const;
    QString pathOf(const QWidget* widget) const;

    QWidget* m_root;
    QList<const QWidget*> m_whole;
    QImage m_picture;
    QList<const QWidget*> m_layers;
    QList<Fault> m_faults;
};
