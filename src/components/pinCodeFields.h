#pragma once

#include "components/paintedInk.h"
#include "core/enums.h"
#include "core/styles.h"

#include <QLineEdit>
#include <QList>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <memory>

struct PinCodeOptions
{
    int length = 4;
    bool obscureText = false;
    FieldBorderStyle borderStyle = FieldBorderStyle::square;
    double borderWidth = 1;
    double activeBorderWidth = 2;
    QColor borderColor = Styles::withOpacity(Styles::muted, 0.38);
    QSize boxSize {56, 56};
    double radius = 8;
    QColor activeBorderColor = Styles::accent;
    // The digits, on the dark pages that ask for a code.
    QColor textColor = Styles::cream;
    QString obscuringCharacter = QStringLiteral("*");
    int boxMargin = 4;
    double fontSize = 30;
    int fontWeight = 700;
    Animations animation = Animations::grow;
    int animationDuration = 180;
};

// A short code typed into a row of boxes: one hidden editor holds the code
// and the focus, and the boxes draw its characters. Reports the code once
// it is complete; a character past the length empties every box. Readers
// see the editor over the boxes: a PIN field, its digits hidden.
class PinCodeFields : public QWidget, public PaintedInk
{
    Q_OBJECT
public:
    PinCodeFields(PinCodeOptions options, std::function<void(const QString&)> onCompleted, QWidget* parent = nullptr);

    QLineEdit* editor() const { return m_editor; }
    QString text() const { return m_editor->text(); }
    void setText(const QString& text) { m_editor->setText(text); }
    QStringList shown() const { return m_shown; }
    int currentIndex() const { return m_index; }
    // The box that carries the active border, -1 when none does.
    int activeBox() const;
    QRect boxRect(int index) const;

    QSize sizeHint() const override;

    QList<QRect> paintedInk() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textChanged(const QString& text);
    void setTextToInput(const QString& text);
    void onFocus();

    PinCodeOptions m_options;
    std::function<void(const QString&)> m_onCompleted;
    QLineEdit* m_editor;
    QStringList m_shown;
    int m_index = 0;
    QList<QVariantAnimation*> m_grow;
};
