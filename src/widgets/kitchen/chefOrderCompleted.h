/*
 * Declares the completed tab; its static title goes to the base constructor as the app bar's
 * title.
 */
#pragma once

#include "widgets/kitchen/chefOrderTab.h"

// The cook's completed orders, only shown.
class ChefOrderCompleted : public ChefOrderTab
{
    Q_OBJECT
public:
    explicit ChefOrderCompleted(QWidget* parent = nullptr);

    static QString title() { return QStringLiteral("Биелэсэн захиалга"); }

protected:
    QCoro::Task<void> refresh() override;
};
