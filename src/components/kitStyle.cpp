/*
 * Builds the kit's style sheet for stock Qt widgets from the Styles colours and font, and installs
 * it once along with a dark application palette and a scroll-area filter. sheet fills the
 * template's numbered placeholders; install appends the result to whatever sheet the application
 * already has. ScrollGround sees each widget's Show event and switches off the auto-filled
 * background of a scroll area's held widget and its viewport.
 */
#include "components/kitStyle.h"

#include "core/styles.h"

#include <QApplication>
#include <QEvent>
#include <QScrollArea>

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
    // The colour's integer alpha, 0–255, is written as it is, beside the three integer channels.
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

QString KitStyle::sheet()
{
    // %1 to %7 take dark, divider, the font family, accent, accent at 0.24, dark at 0.35 and
    // office grey; QString::arg fills every occurrence, so %2 and %4 get the same value each time
    // they appear.
    return QString::fromUtf8(sheetTemplate)
        .arg(Styles::dark.name(), Styles::divider.name(), Styles::fontFamily(), Styles::accent.name(),
            rgba(Styles::withOpacity(Styles::accent, 0.24)), rgba(Styles::withOpacity(Styles::dark, 0.35)), Styles::officeGrey.name());
}

namespace {

// The app's dark palette, for the whole application.
void applyTheme()
{
    QPalette theme = QApplication::palette();
    theme.setColor(QPalette::Window, Styles::dark);
    theme.setColor(QPalette::Base, Styles::dark);
    theme.setColor(QPalette::Highlight, Styles::accent);
    theme.setColor(QPalette::Button, Styles::dark);
    theme.setColor(QPalette::WindowText, Styles::cream);
    // The placeholder grey is fully opaque.
    theme.setColor(QPalette::PlaceholderText, QColor::fromRgba(0xFF858585));
    QApplication::setPalette(theme);
}

// A scroll area fills its viewport and the widget it holds with the
// palette's window colour; both stay clear, so what scrolls lies on the
// ground of the page round it, unless the page gave them a ground.
class ScrollGround : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sits on the application, so it sees every widget's Show, including scroll
        // contents set later; returning false lets each event go on.
        if (event->type() == QEvent::Show && watched->isWidgetType())
            keepGround(static_cast<QWidget*>(watched));
        return false;
    }

private:
    static void clear(QWidget* widget)
    {
        // Only a background filled automatically is cleared; a widget given its own palette or a
        // styled background keeps its fill.
        if (widget->autoFillBackground() && !widget->testAttribute(Qt::WA_SetPalette) && !widget->testAttribute(Qt::WA_StyledBackground))
            widget->setAutoFillBackground(false);
    }

    static void keepGround(QWidget* widget)
    {
        QWidget* viewport = widget->parentWidget();
        auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
        // The widget must be the area's held widget: its parent is the viewport and its
        // grandparent the QScrollArea.
        if (!area || area->widget() != widget)
            return;
        clear(widget);
        clear(viewport);
    }
};

}

void KitStyle::install()
{
    static const bool installed = [] {
        applyTheme();
        qApp->setStyleSheet(qApp->styleSheet() + sheet());
        // Parented to qApp, so the application owns the filter.
        qApp->installEventFilter(new ScrollGround(qApp));
        return true;
    }();
    Q_UNUSED(installed);
}
