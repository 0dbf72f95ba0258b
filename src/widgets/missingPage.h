#pragma once

#include <QWidget>

// Stands in for a page that this build does not have yet, and says which.
class MissingPage : public QWidget
{
    Q_OBJECT
public:
    explicit MissingPage(const QString& pageName, QWidget* parent = nullptr);
};
