/*
 * Builds a sheet header as a new parentless widget that the caller must place: the handle, the
 * title in capitals, and an optional subtitle of up to four lines.
 */
#include "components/modalAppBar.h"

#include "components/modalHandle.h"
#include "components/myText.h"

#include <QVBoxLayout>

QWidget* modalAppBar(const QString& title, const std::optional<QString>& subTitle)
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("modalAppBar"));
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ModalHandle);
    auto* titleView = new MyText(title.toUpper(), TextStyle {.weight = 500, .size = 14, .color = Styles::cream, .letterSpacing = 0.15, .alignment = Qt::AlignHCenter});
    titleView->setObjectName(QStringLiteral("title"));
    // The title's bottom margin is 8 only when the title stands alone, because a subtitle brings
    // its own 12 below.
    titleView->setContentsMargins(16, 8, 16, subTitle ? 0 : 8);
    column->addWidget(titleView);
    if (subTitle) {
        auto* sub = new MyText(*subTitle, TextStyle {.weight = 600, .size = 14, .color = Qt::white, .letterSpacing = 0, .alignment = Qt::AlignHCenter, .maxLines = 4});
        sub->setObjectName(QStringLiteral("subTitle"));
        sub->setContentsMargins(24, 4, 24, 12);
        column->addWidget(sub);
    }
    return header;
}
