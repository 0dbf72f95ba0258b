/*
 * Builds a placeholder page on the office-grey ground. It has an app bar with the drawer entry's
 * title, then the class name in centred, muted text, held in the middle by two equal stretches.
 */
#include "crm/crmStubPage.h"

#include "components/myText.h"
#include "components/mySliverAppBar.h"

#include <QVBoxLayout>

CrmStubPage::CrmStubPage(const QString& className, const QString& title, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(className);
    Styles::setGround(this, Styles::officeGrey);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new MySliverAppBar(title));
    column->addStretch();
    column->addWidget(new MyText(className, TextStyle {.weight = 500, .size = 22, .color = Styles::muted, .alignment = Qt::AlignCenter}));
    column->addStretch();
}
