#pragma once

#include <QWidget>

// Stands for a hub page that this build does not have yet: its app bar
// with the drawer entry's title, and the name of the page's class.
class CrmStubPage : public QWidget
{
    Q_OBJECT
public:
    CrmStubPage(const QString& className, const QString& title, QWidget* parent = nullptr);
};
