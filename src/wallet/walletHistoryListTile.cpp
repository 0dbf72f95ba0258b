/*
 * Builds one fixed row for a wallet movement from its type name, date and signed amount.
 */
#include "wallet/walletHistoryListTile.h"

#include "components/myText.h"
#include "core/formats.h"
#include "core/spacing.h"
#include "core/styles.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// A green that reads on the dark page.
static const QColor paidIn = QColor::fromRgba(0xFF81C784);

WalletHistoryListTile::WalletHistoryListTile(const WalletHistory& movement, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WalletHistoryListTile"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(flex2, flex, flex2, flex);
    auto* left = new QVBoxLayout;
    left->setSpacing(flexH);
    left->addWidget(new MyText(movement.typeName, TextStyle { .weight = 500, .size = 15, .color = Qt::white }));
    // A movement without a date shows an empty date line.
    auto* date = new MyText(movement.date ? datetimeFormatteryyyyMdHms.format(*movement.date) : QString(),
        TextStyle { .size = 11, .color = Styles::mutedOnDark });
    date->setObjectName(QStringLiteral("date"));
    left->addWidget(date);
    row->addLayout(left, 1);
    // Only att == 1 marks money in and gets the plus and the green. The amount is multiplied by
    // att, so amount 5000 with att 1 shows a plus followed by 5000 as money, in green. With att
    // -1, the value -5000 is shown in the accent colour.
    const bool cameIn = movement.att == 1;
    const double shown = movement.amount * double(movement.att);
    auto* amount = new MyText((cameIn ? QStringLiteral("+") : QString()) + ExtendedDouble::toMoney(shown),
        TextStyle { .weight = 600, .size = 16, .color = cameIn ? paidIn : Styles::accentOnDark });
    amount->setObjectName(QStringLiteral("amount"));
    row->addWidget(amount);
}
