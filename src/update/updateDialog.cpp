/*
 * Shows the self-update's progress as a fixed message, the logo when its resource loads, and a row
 * of 40 narrow cells coloured by percent. setProgress recolours the cells only when the percent
 * changes, and closeEvent refuses every close until finish has set m_finishing.
 */
#include "update/updateDialog.h"

#include "components/myText.h"
#include "components/navigator.h"
#include "core/spacing.h"
#include "core/styles.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

UpdateDialog::UpdateDialog(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UpdateDialog"));
    setAutoFillBackground(true);
    QPalette panel = palette();
    panel.setColor(QPalette::Window, Styles::dark);
    setPalette(panel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(flex3, flex3, flex3, flex3);
    layout->addWidget(new MyText(QStringLiteral("Системийн шинэчлэлт хийж байна."),
        TextStyle { .weight = 500, .size = 18, .color = Styles::cream, .alignment = Qt::AlignCenter }));

    const QPixmap logo(QStringLiteral(":/assets/images/kelvaro-logo-brown-transparent.png"));
    if (!logo.isNull()) {
        auto* image = new QLabel(this);
        image->setPixmap(logo.scaledToHeight(96, Qt::SmoothTransformation));
        image->setAlignment(Qt::AlignCenter);
        layout->addWidget(image);
    }

    auto* bar = new QHBoxLayout;
    bar->setSpacing(1);
    for (int i = 0; i < cellCount; ++i) {
        auto* cell = new QFrame(this);
        cell->setFixedSize(6, 12);
        cell->setAutoFillBackground(true);
        m_cells.append(cell);
        bar->addWidget(cell);
    }
    layout->addLayout(bar);
    // m_progress starts at -1, so this first call is not skipped and every cell gets its white
    // colour.
    setProgress(0);
}

int UpdateDialog::filledCells(int percent)
{
    // Counts the cells whose start, 2.5 percent apart, lies below the percent: 0 gives 0, 1 gives
    // 1, 3 gives 2, 50 gives 20 and 100 gives 40; values below 0 give 0 and values above 100 give
    // 40.
    int filled = 0;
    for (int i = 0; i < cellCount; ++i)
        filled += 2.5 * i < percent;
    return filled;
}

void UpdateDialog::setProgress(int percent)
{
    if (percent == m_progress)
        return;
    m_progress = percent;
    const int filled = filledCells(percent);
    for (int i = 0; i < cellCount; ++i) {
        QPalette palette = m_cells[i]->palette();
        palette.setColor(QPalette::Window, i < filled ? Styles::accent : QColor(Qt::white));
        m_cells[i]->setPalette(palette);
    }
}

void UpdateDialog::finish()
{
    // When the navigator closes this dialog's route, that route handles it; otherwise the flag
    // must be set before close() so that closeEvent accepts.
    if (Utils::navigatorKey() && Utils::navigatorKey()->closeRouteOf(this))
        return;
    m_finishing = true;
    close();
    deleteLater();
}

void UpdateDialog::closeEvent(QCloseEvent* event)
{
    if (m_finishing)
        event->accept();
    else
        event->ignore();
}
