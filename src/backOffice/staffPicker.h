#pragma once

#include "components/navigator.h"

#include <QList>
#include <QPair>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QScrollArea;
class QVBoxLayout;

// The picker of one record from a list: a bold title, one row per record
// (name at the left, a value at the right), a divider and the close button.
// A row closes it with the row's index, the close button with nothing.
class StaffPicker : public QWidget
{
    Q_OBJECT
public:
    using Row = QPair<QString, QString>;

    QScrollArea* list() const { return m_list; }
    QSize sizeHint() const override;

    // Shows picker and gives the index of the chosen row.
    static QCoro::Task<std::optional<qsizetype>> choose(StaffPicker* picker, bool dismissible,
        Navigator::BackKey backKey = Navigator::BackKey::likeTapOutside);

protected:
    // subtitles, when given, stand under the rows' names; rows that do not
    // close the picker only show.
    StaffPicker(const QString& title, const QList<Row>& rows, int listReserve, QWidget* parent, const QStringList& subtitles = {},
        bool rowsClose = true);
    // A line under the name of a row, and a line under the list.
    void setSecondLine(qsizetype row, QWidget* line);
    void addFooter(QWidget* footer);
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QScrollArea* m_list;
    QList<QWidget*> m_rows;
    QVBoxLayout* m_footer;
    int m_listReserve;
};
