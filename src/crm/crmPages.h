#pragma once

#include "components/iconView.h"

#include <QString>
#include <QWidget>
#include <array>
#include <optional>

// One page of the back-office hub: the class it makes, the drawer entry.
struct CrmPage
{
    const char* className;
    const char* title;
    Icon icon;
};

namespace CrmPages {

inline constexpr int count = 18;
inline constexpr int signOut = -1;

const std::array<CrmPage, count>& table();
QString title(int index);
// A new page of the entry, made without arguments.
QWidget* make(int index);

// One rounded card of drawer entries.
struct Group
{
    QList<int> entries;
    bool dividers = false;
};

// The drawer's groups for a branch's salary type, top to bottom; the last
// holds signOut.
QList<Group> groups(std::optional<qint64> salaryType);

}
