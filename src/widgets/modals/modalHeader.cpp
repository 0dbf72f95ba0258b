/*
 * Draws a 56-pixel dark header with rounded top corners, a title on the left and a close icon
 * button on the right. A tap on the button asks the navigator to close the route holding this
 * header, with no answer.
 */
#include "widgets/modals/modalHeader.h"

#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "components/navigator.h"
#include "core/screenSize.h"
#include "core/spacing.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

ModalHeader::ModalHeader(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(56);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 0, 0);
    auto* titleView = new MyText(title, TextStyle {.size = 16, .color = Styles::cream, .letterSpacing = 0.1});
    titleView->setObjectName(QStringLiteral("title"));
    titleView->setContentsMargins(0, int(flex), 0, 0);
    // The title's width is 70% of the screen width the navigator reports, independent of the
    // header's own width.
    titleView->setFixedWidth(int(getScreenWidth(Utils::navigatorKey()) * 0.7));
    row->addWidget(titleView);
    row->addStretch();
    IconButtonLook look;
    look.borderRadius = 16;
    look.iconColor = Styles::mutedOnDark;
    look.iconSize = 28;
    look.key = QStringLiteral("close");
    look.onTap = [this] {
        // The navigator is looked up at tap time; with none, the tap does nothing.
        if (Navigator* navigator = Utils::navigatorKey())
            navigator->closeRouteOf(this);
    };
    row->addWidget(new MyIconButton(Icons::close, look));
}

void ModalHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the top corners are rounded, so the bottom edge meets the content square.
    painter.fillPath(roundedPath(rect(), Corners::top(16)), Styles::dark);
}
