/*
 * Builds a 300-wide white dialog with an optional bold title over a 200-pixel QR code of the given
 * text. It is opened through the app navigator without waiting for it to close, and when asked it
 * closes itself once the current order is settled.
 */
#include "widgets/payment/qrDialog.h"

#include "components/myText.h"
#include "components/navigator.h"
#include "components/qrCodeView.h"
#include "widgets/payment/settledCloser.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

QrDialog::QrDialog(const QString& title, const QString& text, bool closeWhenSettled, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QrDialog"));
    setFixedWidth(300);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(16);
    // Without a title the top margin grows to 48, the same as the bottom, so the code stays
    // centred.
    column->setContentsMargins(24, title.isEmpty() ? 48 : 24, 24, 48);
    if (!title.isEmpty()) {
        auto* heading = new MyText(title, TextStyle { .weight = 700, .size = 20, .color = Styles::dark, .alignment = Qt::AlignCenter });
        heading->setObjectName(QStringLiteral("title"));
        column->addWidget(heading);
    }
    column->addWidget(new QrCodeView(text, 200), 0, Qt::AlignHCenter);
    if (closeWhenSettled)
        closeOnceSettled(this);
}

QrDialog* QrDialog::open(const QString& title, const QString& text, bool closeWhenSettled)
{
    Navigator* navigator = Utils::navigatorKey();
    // With no navigator, nothing is built and the caller gets nullptr.
    if (!navigator)
        return nullptr;
    auto* dialog = new QrDialog(title, text, closeWhenSettled);
    // The show task is not awaited, so open returns while the dialog is still on screen.
    QCoro::Task<Navigator::Result> shown = navigator->showDialog(dialog, true);
    Q_UNUSED(shown);
    return dialog;
}

void QrDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect(), Corners::all(8)), Qt::white);
}
