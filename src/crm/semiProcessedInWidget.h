#pragma once

#include "models/employee.h"
#include "models/makeTechnology.h"
#include "models/makeTechnologyBody.h"
#include "models/technologyCard.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class DateRangeFilter;
class DecimalField;
class MySliverAppBar;
class StockFrame;

// The hub's "ХББ орлого": the productions of a date range, the form of a
// new production and the detail of one, shown one at a time.
class SemiProcessedInWidget : public QWidget
{
    Q_OBJECT
public:
    enum Mode { list = 0, form = 1, detail = 2 };

    explicit SemiProcessedInWidget(QWidget* parent = nullptr);

    int mode() const { return m_mode; }
    const QList<MakeTechnology>& items() const { return m_items; }
    const MakeTechnologyBody& body() const { return m_body; }
    const std::optional<TechnologyCard>& card() const { return m_card; }
    const MakeTechnology& shown() const { return m_shown; }
    DateRangeFilter* rangeFilter() const { return m_range; }
    StockFrame* frame() const { return m_frame; }
    DecimalField* totalField() const { return m_total; }
    QList<DecimalField*> lineFields() const { return m_lineFields; }

    QCoro::Task<void> _refresh();
    void openForm();
    void openDetail(const MakeTechnology& production);
    void backToList();
    QCoro::Task<void> chooseCard();
    QCoro::Task<void> addEmployee();
    QCoro::Task<void> save();

private:
    void showMode(int mode);
    void redrawRows();
    QWidget* buildForm();
    QWidget* buildDetail() const;
    QWidget* formRow(QWidget* left, const QString& label, DecimalField* field) const;
    void setTotal(double qty);

    int m_mode = list;
    QList<MakeTechnology> m_items;
    MakeTechnology m_shown;
    std::optional<TechnologyCard> m_card;
    MakeTechnologyBody m_body;
    // The texts of the total and of each line's field while the form lives.
    QString m_totalText;
    QStringList m_lineTexts;
    QList<Employee> m_employees;
    StockFrame* m_frame;
    DateRangeFilter* m_range;
    MySliverAppBar* m_listBar;
    QWidget* m_list;
    QWidget* m_rows = nullptr;
    QWidget* m_pageBar = nullptr;
    QWidget* m_page = nullptr;
    DecimalField* m_total = nullptr;
    QList<DecimalField*> m_lineFields;
};
