#pragma once

#include "components/accessibleControl.h"
#include "components/iconView.h"
#include "core/styles.h"

#include <QAbstractButton>
#include <QMargins>
#include <QTimer>
#include <functional>
#include <optional>

class MyText;
class QHBoxLayout;

enum class BorderStyle { none, solid };
enum class MainAxisAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class MainAxisSize { min, max };

struct ButtonOptions
{
    QColor backgroundColor = Styles::dark;
    QColor borderColor = Styles::accent;
    double borderRadius = 4;
    BorderStyle borderStyle = BorderStyle::none;
    double borderWidth = 0;
    double elevation = 0;
    QColor fontColor = Styles::muted;
    double fontSize = 16;
    int fontWeight = 400;
    // The view's name for tests; the title key or the title when empty.
    QString key {};
    Icon leadingIcon = Icons::none;
    std::optional<QColor> leadingIconColor {};
    double leadingIconSize = 24;
    QMargins leadingPadding {10, 10, 10, 10};
    double letterSpacing = 0.15;
    MainAxisAlignment mainAxisAlignment = MainAxisAlignment::spaceBetween;
    MainAxisSize mainAxisSize = MainAxisSize::min;
    std::function<void()> onLongPress {};
    // What the long press does, the name of its accessible action.
    QString longPressName {};
    QColor overlayColor = QColor(0, 0, 0, 31);
    QString title {};
    QMargins titlePadding {12, 12, 12, 12};
    Icon trailingIcon = Icons::none;
    QColor trailingIconColor = Styles::trailingIcon;
    double trailingIconSize = 24;
    QMargins trailingPadding {10, 10, 10, 10};
    std::optional<double> width {};
    // A translation key: the title follows the language while the button lives.
    QString titleKey {};
    bool upperCase = false;
    std::optional<Corners> corners {};
};

// The configurable flat push button. Without a tap action it ignores taps
// and long presses but keeps its look. With one it takes the focus by Tab,
// and Enter or Space press it; among the fields of a box of entry
// (TabChain) Tab passes over it, and the pointer and readers press it.
// Readers hear its title, else the translation of its key or of its icon.
// On an opaque fill of its own, its title and icons are made readable
// against that fill.
class Button : public QAbstractButton, public AccessibleControl
{
    Q_OBJECT
public:
    explicit Button(std::function<void()> onTap, ButtonOptions options = {}, QWidget* parent = nullptr);

    const ButtonOptions& options() const { return m_options; }
    bool isTappable() const { return bool(m_onTap); }
    void setOnTap(std::function<void()> onTap);
    QString title() const;
    void setTitle(const QString& title);
    void setFill(const QColor& color);
    void setFontColor(const QColor& color);
    void setCorners(const Corners& corners);
    // Marks the button as one of a choice (a segment, a tab, an on/off
    // button) and whether it is the one chosen, for readers; a tap leaves
    // that to the page.
    void setChosen(bool chosen);
    MyText* titleView() const { return m_title; }
    IconView* leadingView() const { return m_leading; }
    IconView* trailingView() const { return m_trailing; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleText() const override;
    bool canPress() const override { return isTappable(); }
    void press() override { click(); }
    QString longPressName() const override;
    void longPress() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void nextCheckState() override {}
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void build();
    void takeFocusAsPlaced();
    QColor onFill(const QColor& ink) const;
    QWidget* padded(QWidget* child, const QMargins& padding);

    std::function<void()> m_onTap;
    ButtonOptions m_options;
    MyText* m_title = nullptr;
    IconView* m_leading = nullptr;
    IconView* m_trailing = nullptr;
    QTimer m_longPress;
    bool m_longPressed = false;
};
