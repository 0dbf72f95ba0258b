/*
 * Builds an app bar over a RefreshFrame whose content is an empty column that subclasses fill
 * through rows(). The frame's refresh is handed to loadAfterFirstFrame.
 */
#include "components/refreshPage.h"

#include "components/firstFrame.h"
#include "components/refreshFrame.h"

#include <QVBoxLayout>

RefreshPage::RefreshPage(QWidget* appBar, std::function<QCoro::Task<void>()> onRefresh, QWidget* parent)
    : QWidget(parent)
{
    auto* content = new QWidget;
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_frame = new RefreshFrame(content, std::move(onRefresh));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(appBar);
    column->addWidget(m_frame, 1);
    loadAfterFirstFrame(this, [this] { return m_frame->refresh(); });
}

void RefreshPage::clearRows()
{
    // takeAt returns null once the layout is empty, which ends the loop. Each row widget and its
    // layout item are deleted.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}
