#pragma once

#include <QWidget>
#include <functional>

struct Branch;

// The hub's list of page entries: the branch's name as its pinned header,
// the groups of the branch's salary type, the sign-out entry last.
class CrmDrawer : public QWidget
{
    Q_OBJECT
public:
    // onChoose gets an entry's index, or CrmPages::signOut.
    CrmDrawer(const Branch& branch, int selectedIndex, std::function<void(int)> onChoose, QWidget* parent = nullptr);

    static QString headerText(const Branch& branch);
};
