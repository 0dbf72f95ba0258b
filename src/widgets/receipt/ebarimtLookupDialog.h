#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class MyText;

// The quick-registration lookup: by phone or by login number, eight digits
// typed on the key pad look the e-receipt profile up. Found, it closes and
// the validation dialog opens for the receipt's QR data.
class EbarimtLookupDialog : public QWidget
{
    Q_OBJECT
public:
    static inline const QString emptyInput = QStringLiteral("********");
    static constexpr int inputLength = 8;

    // mode 0 looks up by phone, 1 by login number; onModeChanged keeps the
    // choice for the next opening.
    EbarimtLookupDialog(int mode, QString qrData, std::function<void(int)> onModeChanged, QWidget* parent = nullptr);

    int mode() const { return m_mode; }
    QString input() const { return m_input; }

    void selectMode(int mode);
    void tapKey(const QString& label);
    void backspace();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> lookUp();
    void showInput();

    int m_mode;
    QString m_qrData;
    std::function<void(int)> m_onModeChanged;
    QString m_input = emptyInput;
    MyText* m_display;
};
