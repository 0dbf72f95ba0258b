#pragma once

class QWidget;

// Tab follows the widget tree, which lists each box's children as the
// screen shows them; a column that makes and reuses its rows out of order
// puts their fields back in that order.
class TabChain
{
public:
    // Chains the fields inside box in tree order, between the field the
    // tree has before box and the one it has after it.
    static void follow(QWidget* box);
};
