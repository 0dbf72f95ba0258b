/*
 * Lays out one equally stretched icon button per tab, colouring and choosing the selected index,
 * and each tap reports its own index through onTap.
 */
#include "widgets/bottomBar.h"

#include "components/kitAccessibility.h"
#include "components/myIconButton.h"

#include <QHBoxLayout>

BottomBar::BottomBar(const QList<BottomTab>& tabs, int selected, std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BottomBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int index = 0; index < tabs.size(); ++index) {
        IconButtonLook look;
        look.backgroundColor = Qt::transparent;
        look.iconColor = index == selected ? Styles::accentOnDark : Styles::cream;
        // Keys run tab0, tab1 and so on by position.
        look.key = QStringLiteral("tab%1").arg(index);
        look.onTap = [onTap, index] { onTap(index); };
        auto* button = new MyIconButton(tabs[index].icon, look);
        // With no titleKey, the fixed title names the button; otherwise the name comes from the
        // key.
        if (tabs[index].titleKey.isEmpty())
            button->setAccessibleName(tabs[index].title);
        else
            KitAccessibility::nameByKey(button, tabs[index].titleKey);
        button->setChosen(index == selected);
        layout->addWidget(button, 1);
    }
}
