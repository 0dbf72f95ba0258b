/*
 * Lays out a message box: an optional bold title, a centred note and a row of action widgets,
 * painted as a rounded dark box. Off mobile the type is larger and the side margins wider. The
 * width is the screen's, up to 600, and the height follows from that width.
 */
#include "components/myAlertDialog.h"

#include "components/myText.h"
#include "components/navigator.h"
#include "core/screenSize.h"
#include "core/spacing.h"
#include "core/utils.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

MyAlertDialog::MyAlertDialog(const QString& title, const QString& note, const QList<QWidget*>& actions, QWidget* parent)
    : QWidget(parent)
{
    const bool mobile = Utils::isMobile();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!title.isEmpty()) {
        auto* titleView = new MyText(title, TextStyle {.weight = 700, .size = mobile ? 20.0 : 30.0, .color = Styles::mutedOnDark, .alignment = Qt::AlignHCenter});
        titleView->setObjectName(QStringLiteral("title"));
        titleView->setContentsMargins(0, 0, 0, 0);
        // The 24 gap sits above the title. Without a title, the note takes 24 as its own top
        // margin instead of 16.
        column->addSpacing(24);
        column->addWidget(titleView);
    }
    const int side = mobile ? 36 : 48;
    auto* noteView = new MyText(note, TextStyle {.size = mobile ? 16.0 : 24.0, .color = Styles::cream, .alignment = Qt::AlignHCenter});
    noteView->setObjectName(QStringLiteral("note"));
    auto* noteBox = new QHBoxLayout;
    noteBox->setContentsMargins(side, title.isEmpty() ? 24 : 16, side, 16);
    noteBox->addWidget(noteView);
    column->addLayout(noteBox);
    auto* row = new QHBoxLayout;
    const int margin = int(flex3);
    row->setContentsMargins(margin, 0, margin, int(flex));
    row->setSpacing(int(flex));
    row->addStretch();
    // Each action gets stretch factor 1 after a leading stretch, and through the layout each one
    // becomes a child of this dialog.
    for (QWidget* action : actions)
        row->addWidget(action, 1);
    column->addLayout(row);
}

QSize MyAlertDialog::sizeHint() const
{
    const double screen = getScreenWidth(Utils::navigatorKey());
    const int w = int(screen > 600 ? 600 : screen);
    return {w, heightForWidth(w)};
}

void MyAlertDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect(), Corners::all(flex2)), Styles::dark);
}
