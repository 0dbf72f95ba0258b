#include "components/kitStyle.h"

#include "core/styles.h"

#include <QApplication>

// Kept at file scope: the sheet's quotes and braces.
static const char* const sheetTemplate = R"(
QComboBox { background: white; color: %1; border: 1px solid %2; border-radius: 8px; padding: 4px 8px 4px 12px;
    font-family: "%3"; font-size: 14px; min-height: 24px; combobox-popup: 0; }
QComboBox:on, QComboBox:focus { border-color: %4; }
QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: 16px; border: none; background: transparent; }
QComboBox::down-arrow { image: url(:/assets/images/chevron_down.svg); width: 12px; height: 12px; }
QComboBoxPrivateContainer { background: white; border: 1px solid %2; }
QComboBox QAbstractItemView { background: white; color: %1; border: 1px solid %2; outline: 0;
    selection-background-color: %5; selection-color: %1; font-family: "%3"; font-size: 14px; }
QComboBox QAbstractItemView::item { min-height: 28px; padding: 0 12px; }
QScrollBar:vertical { background: transparent; width: 8px; margin: 2px 1px; }
QScrollBar:horizontal { background: transparent; height: 8px; margin: 1px 2px; }
QScrollBar::handle { background: %6; border-radius: 3px; }
QScrollBar::handle:vertical { min-height: 32px; }
QScrollBar::handle:horizontal { min-width: 32px; }
QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %4; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QFileDialog { background: %7; color: %1; font-family: "%3"; font-size: 14px; }
QFileDialog QPushButton { background: white; color: %1; border: 1px solid %2; border-radius: 8px; padding: 6px 14px; }
QFileDialog QPushButton:default { background: %4; color: white; border-color: %4; }
)";

static QString rgba(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

QString KitStyle::sheet()
{
    return QString::fromUtf8(sheetTemplate)
        .arg(Styles::dark.name(), Styles::divider.name(), Styles::fontFamily(), Styles::accent.name(),
            rgba(Styles::withOpacity(Styles::accent, 0.24)), rgba(Styles::withOpacity(Styles::dark, 0.35)), Styles::officeGrey.name());
}

void KitStyle::install()
{
    static const bool installed = [] {
        qApp->setStyleSheet(qApp->styleSheet() + sheet());
        return true;
    }();
    Q_UNUSED(installed);
}
