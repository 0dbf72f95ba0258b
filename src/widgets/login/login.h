#pragma once

#include "core/enums.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class Button;
class LogoWithNamed;
class QVBoxLayout;

// The log-in page: sign-in, sign-up, phone confirmation and forgotten
// password switched in place. It always closes without a value.
class Login : public QWidget
{
    Q_OBJECT
public:
    explicit Login(QWidget* parent = nullptr);

    LoginType mode() const { return m_mode; }
    void setMode(LoginType mode);
    QWidget* form() const { return m_form; }

    // Pushes the page, or joins the one already open; completes when it closes.
    static QCoro::Task<void> open();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void close();
    QString title() const;
    QWidget* body();
    QWidget* footer();
    Button* corner();

    LoginType m_mode = LoginType::signIn;
    QVBoxLayout* m_layout;
    QPointer<QWidget> m_form;
    QPointer<QWidget> m_content;
    QPointer<Button> m_corner;
};
