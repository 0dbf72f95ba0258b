#pragma once

#include <QList>
#include <QWidget>

// The frame of the shared message boxes: title, note and a row of actions
// on a dark box, 600 wide on wide screens and full width otherwise.
class MyAlertDialog : public QWidget
{
    Q_OBJECT
public:
    MyAlertDialog(const QString& title, const QString& note, const QList<QWidget*>& actions, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
