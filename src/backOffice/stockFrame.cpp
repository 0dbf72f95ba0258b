/*
 * Builds the stock frame. The stamp and the refresh frame both cover the whole widget, and the
 * refresh frame scrolls the content holder under the header holder. showPage puts an app bar and a
 * content widget into their holders and hides the holders' other children.
 */
#include "backOffice/stockFrame.h"

#include "components/backgroundStamp.h"
#include "components/refreshFrame.h"
#include "core/styles.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

static QWidget* pageHolder(const QString& name)
{
    auto* holder = new QWidget;
    holder->setObjectName(name);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return holder;
}

StockFrame::StockFrame(std::function<QCoro::Task<void>()> onRefresh, QWidget* parent)
    : QWidget(parent)
    , m_stamp(new BackgroundStamp(this))
    , m_header(pageHolder(QStringLiteral("appBar")))
    , m_content(pageHolder(QStringLiteral("page")))
    , m_refresh(new RefreshFrame(m_content, std::move(onRefresh), m_header, this))
{
    setObjectName(QStringLiteral("StockFrame"));
    Styles::setGround(this, Styles::officeGrey);
    // The stamp is lowered so it stays behind the refresh frame.
    m_stamp->lower();
}

// Each holder shows only the page's own part; the others stay hidden.
static void showOnly(QWidget* holder, QWidget* part)
{
    if (part->parentWidget() != holder)
        holder->layout()->addWidget(part);
    // Only direct children are toggled, so the widgets inside the shown part are left as they are.
    for (QWidget* child : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setVisible(child == part);
}

void StockFrame::showPage(QWidget* appBar, QWidget* content)
{
    showOnly(m_header, appBar);
    showOnly(m_content, content);
}

void StockFrame::mousePressEvent(QMouseEvent*)
{
    // A press that reaches the frame itself takes away the focus when it is inside the frame.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

void StockFrame::resizeEvent(QResizeEvent*)
{
    m_stamp->setGeometry(rect());
    m_refresh->setGeometry(rect());
}
