#pragma once

#include "crm/salePage.h"

class MyTextField;

// The hub's "Борлуулалт": the staff member's sales narrowed by a status
// chip and a search text, and the detail of one sale with its e-receipt
// QR codes and the e-receipts sent by e-mail.
class ManageMemberSale : public SalePage
{
    Q_OBJECT
public:
    explicit ManageMemberSale(QWidget* parent = nullptr);

    static constexpr int chipCount = 6;

    int chip() const { return m_chip; }
    const QString& searchText() const { return m_search; }
    MyTextField* searchField() const { return m_searchField; }

    QList<MemberSale> _items() const override;
    // Whether a sale passes a chip and a search text at the time now.
    static bool passes(const MemberSale& sale, int chip, const QString& search, const QDateTime& now);
    static QString chipLabel(int index);

    void selectChip(int index);
    void setSearch(const QString& text);
    QCoro::Task<void> sendEbarimt();

protected:
    QWidget* buildDetail() override;
    QString returnTitle(const MemberSaleItem& line) const override { return line.itemName; }

private:
    QWidget* chips();
    void redrawChips();
    QWidget* groupButton(int index, const QString& label);
    QWidget* searchBox();

    int m_chip = 0;
    QString m_search;
    QWidget* m_chips = nullptr;
    MyTextField* m_searchField = nullptr;
};
