#pragma once

#include "components/myText.h"

#include <QDateTime>
#include <functional>

// One cell of the date strip: month, day and weekday lines (or the month
// alone) on a rounded box of the background colour.
class DateWidget : public QWidget
{
    Q_OBJECT
public:
    DateWidget(const QDateTime& date, const TextStyle& monthStyle, const TextStyle& dateStyle, const TextStyle& dayStyle,
        const QColor& background, double width, std::function<void(const QDateTime&)> onTap, bool isMonth, QWidget* parent = nullptr);

    QDateTime date() const { return m_date; }
    QColor background() const { return m_background; }
    void setLook(const QColor& background, const TextStyle& monthStyle, const TextStyle& dateStyle, const TextStyle& dayStyle);
    QStringList lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QDateTime m_date;
    TextStyle m_monthStyle;
    TextStyle m_dateStyle;
    TextStyle m_dayStyle;
    QColor m_background;
    std::function<void(const QDateTime&)> m_onTap;
    bool m_isMonth;
};
