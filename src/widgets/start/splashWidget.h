#pragma once

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class Button;
class MyText;
class QLabel;
class QPropertyAnimation;
class RunningProgressBar;

// The splash of every shell: the logo and a status line while the session is
// restored. The sequence starts after the first frame; SplashProvider says
// when it is over.
class SplashWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SplashWidget(QWidget* parent = nullptr);

    // The whole sequence; one run per splash.
    QCoro::Task<void> run();
    void tapVersion();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> runMobile();
    // False when the sequence stopped on a message.
    QCoro::Task<bool> runDesktop();
    QCoro::Task<bool> desktopMember();
    QCoro::Task<bool> branchStep();
    QCoro::Task<void> complete();
    QCoro::Task<void> showKeyDialog();
    void stop(const QString& message);
    void redraw();
    void placeLogo(bool animated);

    QLabel* m_logo;
    QPropertyAnimation* m_logoAnimation;
    QWidget* m_bottom;
    MyText* m_message;
    Button* m_reload;
    RunningProgressBar* m_progress;
    MyText* m_version;
    int m_versionTaps = 0;
};
