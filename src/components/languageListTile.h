#pragma once

#include "components/inkTile.h"

// One row of the language sheet: the language's own name, its translated
// name under it, and a radio mark for the current language.
class LanguageListTile : public InkTile
{
    Q_OBJECT
public:
    LanguageListTile(std::function<void()> onTap, const QString& title, const QString& subtitle, bool isCurrent, QWidget* parent = nullptr);

    bool isCurrent() const { return m_current; }

    // A radio button, checked for the current language.
    QAccessible::Role accessibleRole() const override { return QAccessible::RadioButton; }
    void addAccessibleState(QAccessible::State& state) const override;

private:
    bool m_current;
};
