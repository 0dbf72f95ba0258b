#pragma once

#include "components/inkTile.h"
#include "models/qpayUrl.h"

// One bank app of a QPay invoice, 56 high: its logo, its name and a chevron.
class QpayUrlListTile : public InkTile
{
    Q_OBJECT
public:
    QpayUrlListTile(const QpayUrl& url, std::function<void()> onTap, QWidget* parent = nullptr);
};
