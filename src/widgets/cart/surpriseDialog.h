#pragma once

#include "platform/shareSheet.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <qcoro/qcorotask.h>

class ConfettiBurst;

// The repeat-purchase bonuses: a closed gift box first, then, once the box
// is tapped, the bonus titles on a ticket with confetti and a share button.
// Closes only through its own close button.
class SurpriseDialog : public QWidget
{
    Q_OBJECT
public:
    SurpriseDialog(QStringList titles, QString imageUrl, QString postText, QWidget* parent = nullptr);

    // Shows the dialog, not closable by a tap outside; completes once closed.
    static QCoro::Task<void> show(QStringList titles, QString imageUrl, QString postText);

    bool isOpened() const { return m_opened; }
    ConfettiBurst* confetti() const { return m_confetti; }
    void openBox();
    QCoro::Task<void> askClose();
    // Shares once at a time; a failure says so.
    QCoro::Task<void> share();

    // The dashes of the tear line and the tabs under the ticket for a screen width.
    static int dashCount(int screenWidth);
    static int tabCount(int screenWidth);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* closedPanel();
    QWidget* ticket();
    void showPanel(QWidget* panel);

    QStringList m_titles;
    QString m_imageUrl;
    QString m_postText;
    bool m_opened = false;
    bool m_sharing = false;
    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_ticket;
    QPointer<QWidget> m_tearLine;
    ConfettiBurst* m_confetti;
};

// Shares the picture at imageUrl (the build's surprise picture when "") with
// the text, through the share sheet. Only a 2xx reply that is an image is
// shared, from a private temporary folder; any other reply fails.
QCoro::Task<ShareSheet::Outcome> shareSurprise(QString imageUrl, QString postText);
