#pragma once

#include "models/walletHistory.h"

#include <QWidget>

// One wallet movement: its kind and date at the left, the signed amount at
// the right, green when money came in.
class WalletHistoryListTile : public QWidget
{
    Q_OBJECT
public:
    explicit WalletHistoryListTile(const WalletHistory& movement, QWidget* parent = nullptr);
};
