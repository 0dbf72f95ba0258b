/*
 * Helpers that build the shared parts of stock pages. rebuildPage swaps a pane's page, first
 * parking the parts that outlive it and then giving the focus back.
 */
#include "backOffice/stockPage.h"

#include "backOffice/materialPicker.h"
#include "backOffice/stockFrame.h"
#include "components/mySliverAppBar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace StockPage {

QWidget* pageColumn(const QString& name, QVBoxLayout*& column)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    column = new QVBoxLayout(page);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(8);
    return page;
}

// Not a row of entry: its buttons keep their Tab stops.
QWidget* whiteCard(QWidget* child, QMargins margins, const QString& name)
{
    auto* card = new QWidget;
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    // The style sheet is scoped by object name, so the white background and the radius do not
    // cascade to the child.
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 8px; }").arg(name));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(margins);
    row->addWidget(child);
    return card;
}

QWidget* rowGroup(const QString& name, int count, const std::function<QWidget*(int)>& row)
{
    auto* group = new QWidget;
    group->setObjectName(name);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < count; ++i)
        column->addWidget(row(i));
    return group;
}

MyText* namedText(const QString& name, const QString& text, const TextStyle& look)
{
    auto* view = new MyText(text, look);
    view->setObjectName(name);
    return view;
}

MyText* ordersFooter(int count)
{
    return namedText(QStringLiteral("footer"),
        count ? QStringLiteral("НИЙТ: %1 захиалга").arg(count).toUpper()
              : QStringLiteral("Захиалгын мэдээлэл харагдахгүй байвал дэлгэцээ доош чирж дахин ачааллана уу."),
        hintLook);
}

void park(QWidget* park, QWidget* widget)
{
    if (widget && widget->parentWidget() != park)
        widget->setParent(park);
}

void rebuildPage(QWidget* pane, StockFrame* frame, ShownPage& shown, const PageRebuild& how)
{
    const QPointer<QWidget> focused = QApplication::focusWidget();
    // Parking runs first, so the kept parts are out of the old page before it is deleted together
    // with its children.
    how.parkKept();
    const ShownPage old = shown;
    if (how.picker) {
        how.picker->redraw();
        // The picker and its bar are not recorded in shown, so a later rebuild does not delete
        // them.
        shown = ShownPage {};
        frame->showPage(how.picker->appBar(), how.picker);
    } else {
        shown.bar = how.bar();
        shown.content = how.content();
        frame->showPage(shown.bar, shown.content);
    }
    // Old parts go through deleteLater; QPointer skips any that are already deleted.
    for (QWidget* part : {old.bar.data(), old.content.data()})
        if (part)
            part->deleteLater();
    // The focus returns only to a widget that is still alive and visible in the pane's window.
    if (focused && focused->isVisibleTo(pane->window()))
        focused->setFocus();
}

}
