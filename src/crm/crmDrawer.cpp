/*
 * Builds the management drawer: a 56 high header with the branch name, then a scrolling list of
 * card groups that CrmPages gives for the branch's salary type. Each group is a column of
 * SettingsSideListTile entries. Choosing one calls onChoose with the entry's index; the sign-out
 * entry passes CrmPages::signOut and uses its own icon, title and accent colour.
 */
#include "crm/crmDrawer.h"

#include "components/fingerScroll.h"
#include "components/myText.h"
#include "components/settingsSideListTile.h"
#include "core/cornerRadii.h"
#include "crm/crmPages.h"
#include "models/branch.h"

#include <QScrollArea>
#include <QVBoxLayout>

static QWidget* drawerGroup(const CrmPages::Group& group, int selectedIndex, const std::function<void(int)>& onChoose)
{
    auto* card = new QWidget;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(0);
    const int count = int(group.entries.size());
    for (int i = 0; i < count; ++i) {
        const int index = group.entries.at(i);
        // The sign-out index is never looked up in CrmPages::table(); its icon, title and object
        // name are set here instead.
        const bool signOut = index == CrmPages::signOut;
        const Icon icon = signOut ? Icons::logout : CrmPages::table().at(index).icon;
        const QString title = signOut ? QStringLiteral("Системээс гарах") : CrmPages::title(index);
        const QColor square = signOut ? Styles::accent : Styles::officeBlue;
        // Sign-out is never marked selected. Dividers go under every tile but the last, and only
        // when the group asks for them.
        auto* tile = new SettingsSideListTile(icon, title, [onChoose, index] { onChoose(index); }, !signOut && index == selectedIndex,
            Utils::settingListTileCorners(count, i), group.dividers && i < count - 1, square);
        tile->setObjectName(signOut ? QStringLiteral("signOut") : QString::fromLatin1(CrmPages::table().at(index).className));
        column->addWidget(tile);
    }
    return card;
}

QString CrmDrawer::headerText(const Branch& branch)
{
    // A branch without a name shows Менежмент.
    return branch.name.value_or(QStringLiteral("Менежмент"));
}

CrmDrawer::CrmDrawer(const Branch& branch, int selectedIndex, std::function<void(int)> onChoose, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CrmDrawer"));
    Styles::setGround(this, Styles::officeGrey);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new MyText(headerText(branch), TextStyle {.weight = 600, .size = 18, .color = Qt::black, .alignment = Qt::AlignCenter, .maxLines = 1});
    header->setObjectName(QStringLiteral("header"));
    header->setFixedHeight(56);
    column->addWidget(header);

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("groups"));
    auto* groups = new QVBoxLayout(list);
    groups->setContentsMargins(0, 8, 0, 100);
    groups->setSpacing(16);
    for (const CrmPages::Group& group : CrmPages::groups(branch.salaryType))
        groups->addWidget(drawerGroup(group, selectedIndex, onChoose));
    // The stretch keeps the groups at the top when they are shorter than the view.
    groups->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Being resizable with no horizontal bar, the list follows the drawer's width and scrolls only
    // vertically.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    followFinger(scroll);
    column->addWidget(scroll, 1);
}
