#pragma once

#include "core/styles.h"
#include "models/memberSale.h"

#include <QList>
#include <QWidget>
#include <qcoro/qcorotask.h>

class MySliverAppBar;
class StockFrame;

// The frame both sales pages share: the staff member's sales loaded page
// by page, a list of the sales that pass the page's filter, and the detail
// of one selected sale with its blocks, item cards, item return and
// e-receipt retake.
class SalePage : public QWidget
{
    Q_OBJECT
public:
    enum class View { list, detail };

    static inline const QString nextPageText = QStringLiteral("Дараах 100 борлуулалт татах");

    const QList<MemberSale>& sales() const { return m_sales; }
    const MemberSale& selected() const { return m_selected; }
    View view() const { return m_view; }
    int page() const { return m_page; }
    StockFrame* frame() const { return m_frame; }

    // The loaded sales that the page lists, in their order.
    virtual QList<MemberSale> _items() const = 0;

    virtual QCoro::Task<void> _refresh();
    QCoro::Task<void> _getItem();
    QCoro::Task<void> nextPage();
    void showDetail(const MemberSale& sale);
    void showList();
    // Returns part of a line, then fetches the sale again whatever the reply.
    QCoro::Task<void> returnItem(MemberSaleItem line);
    QCoro::Task<void> retake();

    // "ТТ: ", "Цаг: " or "Ширээ: " and what follows it.
    static QString placeText(const MemberSale& sale);

protected:
    SalePage(const QString& className, const QString& title, QWidget* parent = nullptr);

    // Builds the list page: header (may be null) above the rows.
    void buildList(QWidget* trailing, QWidget* header);
    // Lists _items again.
    void redrawRows();
    // Draws the detail of the selected sale again, in the detail view.
    void redrawDetail();
    virtual QWidget* detailTrailing() { return nullptr; }
    virtual QWidget* buildDetail() = 0;
    // The title the return dialog gets for a line.
    virtual QString returnTitle(const MemberSaleItem& line) const = 0;

    // One detail row; linePosition 1 draws a line under it, 2 above, 3 both.
    static QWidget* item(const QString& title, const QString& value, int linePosition = 1, const QString& subTitle = QString());
    static QWidget* itemHeader(const QString& title, QWidget* control = nullptr);
    static QWidget* textButton(const QString& key, const QString& text, std::function<void()> onTap);
    // The order rows up to "Төлөв".
    QList<QWidget*> orderRows() const;
    QList<QWidget*> paymentRows() const;
    // "И баримтын мэдээлэл" with control once a record succeeded, else
    // "И баримтгүй" with the retake button.
    QWidget* ebarimtHeading(QWidget* control);
    QList<QWidget*> ebarimtRows(bool showsQr) const;
    QWidget* itemCards();
    static QWidget* block(const QList<QWidget*>& rows);

    MemberSale& selectedSale() { return m_selected; }
    // Starts a task of a tap that nothing waits for.
    static void start(QCoro::Task<void> task);

private:
    QWidget* saleRow(const MemberSale& sale, const Corners& corners, bool divider);
    void takeIntoList(const MemberSale& sale);

    QString m_title;
    QList<MemberSale> m_sales;
    MemberSale m_selected;
    View m_view = View::list;
    int m_page = 1;
    StockFrame* m_frame;
    MySliverAppBar* m_listBar = nullptr;
    QWidget* m_list;
    QWidget* m_rows = nullptr;
    QWidget* m_detailBar = nullptr;
    QWidget* m_detail = nullptr;
};
