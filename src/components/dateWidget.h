#pragma once

#include "components/myText.h"
#include "components/paintedInk.h"

#include <QDateTime>
#include <functional>

// One cell of the date strip: month, day and weekday lines (or the month
// alone) on a rounded box of the background colour. Taken by Tab, tapped
// by Enter or Space; readers hear its lines and whether it is marked.
class DateWidget : public QWidget, public AccessibleControl, public PaintedInk
{
    Q_OBJECT
public:
    DateWidget(const QDateTime& date, const TextStyle& monthStyle, const TextStyle& dateStyle, const TextStyle& dayStyle,
        const QColor& background, double width, std::function<void(const QDateTime&)> onTap, bool isMonth, QWidget* parent = nullptr);

    QDateTime date() const { return m_date; }
    QColor background() const { return m_background; }
    void setLook(const QColor& background, const TextStyle& monthStyle, const TextStyle& dateStyle, const TextStyle& dayStyle);
    void setMarked(bool marked) { m_marked = marked; }
    QStringList lines() const;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleText() const override { return lines().join(u' '); }
    void addAccessibleState(QAccessible::State& state) const override;
    bool canPress() const override { return bool(m_onTap); }
    void press() override;
    QList<QRect> paintedInk() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF box() const;
    QList<std::pair<QRectF, TextStyle>> lineSlots() const;

    QDateTime m_date;
    TextStyle m_monthStyle;
    TextStyle m_dateStyle;
    TextStyle m_dayStyle;
    QColor m_background;
    std::function<void(const QDateTime&)> m_onTap;
    bool m_isMonth;
    bool m_marked = false;
};
