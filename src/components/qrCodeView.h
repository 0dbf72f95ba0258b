#pragma once

#include "components/accessibleControl.h"

#include <QImage>
#include <QWidget>

// The QR code of a text, drawn square at the view's side on white, with a
// quiet zone of two modules. Readers see a graphic named by its name.
class QrCodeView : public QWidget, public AccessibleControl
{
    Q_OBJECT
public:
    QrCodeView(const QString& text, int side, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // The code's modules, one pixel each (empty when the text cannot be
    // encoded).
    static QImage modules(const QString& text);

    QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }
    QString accessibleText() const override { return QStringLiteral("QR"); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QImage m_modules;
};
