#pragma once

#include <QMargins>
#include <QWidget>

// The cream logo with a name under it.
class LogoWithNamed : public QWidget
{
    Q_OBJECT
public:
    LogoWithNamed(const QMargins& padding, const QString& name, QWidget* parent = nullptr);
};
