#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class DialogButton;
class IconView;
class MyText;
class QVBoxLayout;
class VectorAnimation;

// The shared loading dialog; redraws from the Loading state.
class LoadingDialog : public QWidget
{
    Q_OBJECT
public:
    explicit LoadingDialog(QWidget* parent = nullptr);
    ~LoadingDialog() override;

    // The loading dialogs now open, oldest first.
    static QList<LoadingDialog*> openDialogs();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();

    QWidget* m_iconBox;
    VectorAnimation* m_animation;
    IconView* m_icon;
    MyText* m_message;
    DialogButton* m_close;
};
