#pragma once

#include <QMargins>
#include <QSize>
#include <QSizeF>
#include <QString>

class QWidget;

// Sizes in logical pixels of the window that layouts live in: the window of
// a given widget, else the main window, else the primary screen.
class ScreenSize
{
public:
    static void setMainWindow(QWidget* window);
    static QWidget* mainWindow();

    static QSize size(const QWidget* context = nullptr);
    // The system insets (notches, bars); a desktop has none.
    static QMargins insets(const QWidget* context = nullptr);
};

int screenWidth();
int getScreenWidth(const QWidget* context);
int screenHeight();
int getScreenHeight(const QWidget* context);
// The content width: at most 600.
int screenMaxWidth();
int safeAreaWidth();
int getSafeWidth(const QWidget* context);
int safeAreaHeight();
int safeAreaBottomHeight();
int getSafeBottomHeight(const QWidget* context);

namespace Utils {

int screenMinSize();
// Wider than 800.
bool isTablet();
// The size of a text in the default text style, laid out on one line
// (or one line per line break) without a width limit.
QSizeF textSize(const QString& text);

}
