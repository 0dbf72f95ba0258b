/*
 * Answers layout size questions from the window of a given widget, else from a remembered main
 * window, else from the primary screen. Inset queries always return zero margins here, so each
 * safe-area value equals the matching window width or height, and safe bottom heights are 0.
 */
#include "core/screenSize.h"

#include "core/bundledFonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

static QPointer<QWidget>& mainWindowPointer()
{
    // QPointer turns null when the window is destroyed, so a stale main window falls through to
    // the screen.
    static QPointer<QWidget> window;
    return window;
}

void ScreenSize::setMainWindow(QWidget* window)
{
    mainWindowPointer() = window;
}

QWidget* ScreenSize::mainWindow()
{
    return mainWindowPointer();
}

QSize ScreenSize::size(const QWidget* context)
{
    const QWidget* widget = context ? context : mainWindow();
    // Uses the size of the top-level window, not the widget's own size.
    if (widget)
        return widget->window()->size();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen at all this is an invalid QSize, so the width and height functions return -1.
    return screen ? screen->size() : QSize();
}

QMargins ScreenSize::insets(const QWidget* context)
{
    Q_UNUSED(context);
    return QMargins();
}

int screenWidth()
{
    return ScreenSize::size().width();
}

int getScreenWidth(const QWidget* context)
{
    return ScreenSize::size(context).width();
}

int screenHeight()
{
    return ScreenSize::size().height();
}

int getScreenHeight(const QWidget* context)
{
    return ScreenSize::size(context).height();
}

int screenMaxWidth()
{
    // Example: a 1024-wide window gives 600, and a 400-wide one gives 400.
    return qMin(screenWidth(), 600);
}

int getSafeWidth(const QWidget* context)
{
    const QMargins insets = ScreenSize::insets(context);
    return getScreenWidth(context) - insets.left() - insets.right();
}

int safeAreaWidth()
{
    return getSafeWidth(nullptr);
}

int safeAreaHeight()
{
    const QMargins insets = ScreenSize::insets();
    return screenHeight() - insets.top() - insets.bottom();
}

int getSafeBottomHeight(const QWidget* context)
{
    return ScreenSize::insets(context).bottom();
}

int safeAreaBottomHeight()
{
    return getSafeBottomHeight(nullptr);
}

namespace Utils {

int screenMinSize()
{
    const QSize size = ScreenSize::size();
    return qMin(size.width(), size.height());
}

bool isTablet()
{
    // Measures the current window width, so a narrow window on a large screen does not count.
    return screenWidth() > 800;
}

QSizeF textSize(const QString& text)
{
    QFont font = BundledFonts::text(14);
    // Adds 0.4 pixels of spacing per character, which widens the measured size.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    return QFontMetricsF(font).size(0, text);
}

}
