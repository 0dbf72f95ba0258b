#pragma once

class QWidget;

// Tab follows the widget tree, which lists each box's children as the
// screen shows them; a column that makes and reuses its rows out of order
// puts their fields back in that order. In a box of entry (a row of entry
// rows, a field of a dialog's form) Tab goes from field to field: the
// kit's buttons in it are pressed by pointer and by readers only.
class TabChain
{
public:
    // Chains the fields inside box in tree order, between the field the
    // tree has before box and the one it has after it.
    static void follow(QWidget* box);
    // Makes box a box of entry: once it holds a typed field, the kit's
    // buttons inside it take no Tab.
    static void holdEntry(QWidget* box);
    // Whether widget lies in a box of entry that holds a typed field.
    static bool isAmongFields(const QWidget* widget);
};
