#pragma once

#include <QColor>
#include <QWidget>

class MyText;

// One row of the payment page's totals: the label's translation on the
// left, the value on the right, a thin divider under it unless last.
class PaymentHintListTile : public QWidget
{
    Q_OBJECT
public:
    PaymentHintListTile(const QString& labelKey, const QString& value, bool divider, QColor valueColor = Qt::white,
        QWidget* parent = nullptr);

    MyText* valueView() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MyText* m_value;
    bool m_divider;
};
