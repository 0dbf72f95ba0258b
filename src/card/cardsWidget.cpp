/*
 * A full page: the app bar with the title above a Cards list that fills the rest.
 */
#include "card/cardsWidget.h"

#include "card/cards.h"
#include "components/pageAppBar.h"
#include "core/styles.h"

#include <QVBoxLayout>

CardsWidget::CardsWidget(const QString& title, ActionType mode, QWidget* parent)
    : QWidget(parent)
    , m_cards(new Cards(mode, 0, QString()))
{
    setObjectName(QStringLiteral("CardsWidget"));
    // The title also names the page for assistive technology.
    setAccessibleName(title);
    Styles::setGround(this, Qt::white);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PageAppBar(title));
    layout->addWidget(m_cards, 1);
}
