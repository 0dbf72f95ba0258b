/*
 * Supplies Qt's accessibility layer with the kit's own nodes and tracks whether focus rings should
 * be drawn. kitFactory picks a node class for each widget: painted controls, stock buttons, date
 * wheels, navigators, drawer hosts, overlay hosts, line edits and image boxes; for any other
 * object it returns nullptr, which leaves it to Qt's other factories. Each node it makes derives
 * from KitWidgetAccessible, so its actions pass through offered and disappear while the widget is
 * covered or offscreen. The navigator and drawer nodes trim the tree to what the screen shows, and
 * the overlay node takes a dialog's name from its content. install registers the factory and the
 * FocusWatch filter, whose byKeys flag is what showsFocusRing reads.
 */
#include "components/kitAccessibility.h"

#include "components/accessibleControl.h"
#include "components/dateWheel.h"
#include "components/drawerHost.h"
#include "components/fieldAccessible.h"
#include "components/imageBox.h"
#include "components/kitWidgetAccessible.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "components/overlayHost.h"
#include "components/toggleSwitch.h"
#include "core/styles.h"
#include "localizations/lang.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>

// A widget that paints its own control: a node whose only children are the
// controls placed right inside it (a card's delete button), its texts being
// its own name; the widget is asked again at every call, so a half-destroyed
// one falls back to the base.
class ControlAccessible : public KitWidgetAccessible
{
public:
    explicit ControlAccessible(QWidget* widget)
        : KitWidgetAccessible(widget)
    {
    }

    // The control is asked for its role at each call; once the widget no longer casts to
    // AccessibleControl, the base role given at construction is used instead.
    QAccessible::Role role() const override
    {
        const AccessibleControl* c = control();
        return c ? c->accessibleRole() : QAccessibleWidget::role();
    }

    QString text(QAccessible::Text kind) const override
    {
        const AccessibleControl* c = control();
        // A name or description set on the widget itself wins; the control's own text fills in
        // only when that property is empty.
        if (c && kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return c->accessibleText();
        if (c && kind == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return c->accessibleDetail();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = KitWidgetAccessible::state();
        // Checkable and checked come from QAbstractButton first, and addAccessibleState runs after
        // it, so the control can override them.
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget()); button && button->isCheckable()) {
            s.checkable = true;
            s.checked = button->isChecked();
        }
        if (const AccessibleControl* c = control()) {
            c->addAccessibleState(s);
            // A press-like role (button, radio, check box, list item) whose canPress is false
            // reads as disabled, whatever the widget's own enabled state.
            if (isPressable(c->accessibleRole()) && !c->canPress())
                s.disabled = true;
        }
        return s;
    }

    // Inner controls are collected again on every call, so the count, child and indexOfChild all
    // reflect the widget's children at that moment.
    int childCount() const override { return int(innerControls().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> inner = innerControls();
        // An out-of-range index gives nullptr.
        return index >= 0 && index < inner.size() ? QAccessible::queryAccessibleInterface(inner[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // A null child, a child that is not a QWidget, or a widget that is not an inner control
        // gives -1.
        return child ? int(innerControls().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (QWidget* inner : innerControls()) {
            // x and y are global screen points, so each inner control's rect is mapped to global
            // first; hidden controls are skipped, and the first match in child order wins.
            if (inner->isVisible() && QRect(inner->mapToGlobal(QPoint(0, 0)), inner->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(inner);
        }
        return nullptr;
    }

    QStringList actionNames() const override
    {
        // Press goes to the front of the list and the long-press name, when there is one, to the
        // back; offered then empties the whole list while the widget is covered or offscreen.
        QStringList names = QAccessibleWidget::actionNames();
        if (const AccessibleControl* c = control()) {
            if (c->canPress())
                names.prepend(pressAction());
            if (const QString longPress = c->longPressName(); !longPress.isEmpty())
                names.append(longPress);
        }
        return offered(names);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        // Only the press action lists keys, and Space and Return are both keys that isActivation
        // accepts.
        if (action == pressAction())
            return {QStringLiteral("Space"), QStringLiteral("Return")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

    void doAction(const QString& action) override
    {
        // Checking against actionNames again means any action that offered hides is refused, so a
        // covered or offscreen control cannot be pressed through a reader.
        if (!actionNames().contains(action))
            return;
        AccessibleControl* c = control();
        if (c && action == pressAction()) {
            // canPress is asked again here; a refused press still returns rather than falling
            // through to the base.
            if (c->canPress())
                c->press();
            return;
        }
        // The isEmpty test stops an empty action from matching a control that offers no long
        // press.
        if (c && !action.isEmpty() && action == c->longPressName()) {
            c->longPress();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    // dynamic_cast gives nullptr when the widget is not, or is no longer, an AccessibleControl,
    // and every caller then treats it as a plain widget.
    AccessibleControl* control() const { return dynamic_cast<AccessibleControl*>(widget()); }

    QList<QWidget*> innerControls() const
    {
        QList<QWidget*> inner;
        if (!control())
            return inner;
        for (QObject* child : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            // Only direct, non-window children that are buttons or line edits count, so labels and
            // other children inside the control stay out of the tree.
            if (w && !w->isWindow() && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)))
                inner.append(w);
        }
        return inner;
    }

    static bool isPressable(QAccessible::Role role)
    {
        return role == QAccessible::Button || role == QAccessible::RadioButton || role == QAccessible::CheckBox
            || role == QAccessible::ListItem;
    }
};

// A button that is not the kit's: a switch, check box or radio, whose
// toggle action is a click, so that it runs the page's handler as a tap
// does, never flipping only the drawing; else a push button.
class ButtonAccessible : public KitWidgetAccessible
{
public:
    // The role is fixed when the node is made, so a button that becomes checkable later keeps its
    // first role.
    explicit ButtonAccessible(QAbstractButton* button)
        : KitWidgetAccessible(button, roleOf(button))
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        // A name set on the button wins, and every text kind other than Name always comes from the
        // base.
        const QString own = QAccessibleWidget::text(kind);
        if (kind != QAccessible::Name || !own.isEmpty())
            return own;
        if (const auto* toggle = qobject_cast<const ToggleSwitch*>(button()); toggle && toggle->label())
            return toggle->label()->text();
        // The mnemonic markers are stripped, so "&Save" is read as "Save".
        return QString(button()->text()).remove(u'&');
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = KitWidgetAccessible::state();
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        return s;
    }

    // The button's own action leads (toggle when checkable, else press), followed by the base's
    // actions.
    QStringList actionNames() const override { return offered(QStringList { ownAction() } + QAccessibleWidget::actionNames()); }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        return action == ownAction() ? QStringList { QStringLiteral("Space") } : QAccessibleWidget::keyBindingsForAction(action);
    }

    void doAction(const QString& action) override
    {
        if (!actionNames().contains(action))
            return;
        // Both names go through click(), so the checked state flips and the button's clicked and
        // toggled handlers run just as they would for a tap.
        if (action == ownAction() || action == pressAction()) {
            if (button()->isEnabled())
                button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    // The static_cast holds because the constructor only takes a QAbstractButton.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
    QString ownAction() const { return button()->isCheckable() ? toggleAction() : pressAction(); }

    static QAccessible::Role roleOf(const QAbstractButton* button)
    {
        if (!button->isCheckable())
            return QAccessible::Button;
        // A checkable radio button reports RadioButton; every other checkable button, switches
        // included, reports CheckBox.
        return qobject_cast<const QRadioButton*>(button) ? QAccessible::RadioButton : QAccessible::CheckBox;
    }
};

// A wheel of a date or time picker: a spin box with its value, turned one
// step by increase and decrease as by the arrow keys.
class WheelAccessible : public KitWidgetAccessible, public QAccessibleValueInterface
{
public:
    explicit WheelAccessible(DateWheel* wheel)
        : KitWidgetAccessible(wheel, QAccessible::SpinBox)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Returns this as a QAccessibleValueInterface for the value interface, so readers can set
        // the value; every other interface type goes to the base.
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this) : QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? QString::number(wheel()->value()) : QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return wheel()->value(); }
    // The wheel turns by the difference between target and current value, so going from 5 to 8
    // calls turn(3).
    void setCurrentValue(const QVariant& value) override { wheel()->turn(value.toInt() - wheel()->value()); }
    QVariant maximumValue() const override { return wheel()->maximum(); }
    QVariant minimumValue() const override { return wheel()->minimum(); }
    // One step matches the single turn made by the increase and decrease actions.
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override
    {
        return offered(QStringList { increaseAction(), decreaseAction() } + QAccessibleWidget::actionNames());
    }

    void doAction(const QString& action) override
    {
        if (!actionNames().contains(action))
            return;
        if (action == increaseAction())
            wheel()->turn(1);
        else if (action == decreaseAction())
            wheel()->turn(-1);
        else
            QAccessibleWidget::doAction(action);
    }

private:
    DateWheel* wheel() const { return static_cast<DateWheel*>(widget()); }
};

// A node whose children are some of its widget's, chosen by shownChildren.
class ChosenChildrenAccessible : public KitWidgetAccessible
{
public:
    using KitWidgetAccessible::KitWidgetAccessible;

    // All three child queries go through shownChildren, recomputed on each call, so the count and
    // the indexes agree with what is shown at that moment.
    int childCount() const override { return int(shownChildren().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> shown = shownChildren();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(shownChildren().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

protected:
    // The widgets to expose, in their tree order; the list may be empty.
    virtual QList<QWidget*> shownChildren() const = 0;
};

// The navigator shows only its topmost route: the top page, or the dialog
// or sheet whose barrier covers what lies under it.
class NavigatorAccessible : public ChosenChildrenAccessible
{
public:
    // A navigator that is its own top-level window reports Window; otherwise it reports Client.
    explicit NavigatorAccessible(QWidget* widget)
        : ChosenChildrenAccessible(widget, widget->isWindow() ? QAccessible::Window : QAccessible::Client)
    {
    }

protected:
    QList<QWidget*> shownChildren() const override
    {
        const auto* navigator = qobject_cast<const Navigator*>(object());
        const QList<QWidget*> shown = navigator ? navigator->shownRoutes() : QList<QWidget*>();
        // Only the last shown route becomes a child: routes [home, details, dialog] give the
        // dialog alone, and no routes give no child.
        return shown.isEmpty() ? shown : QList<QWidget*> {shown.last()};
    }
};

// A hub with a drawer shows its children but the page its slid-in drawer
// covers.
class DrawerHostAccessible : public ChosenChildrenAccessible
{
public:
    explicit DrawerHostAccessible(QWidget* widget)
        : ChosenChildrenAccessible(widget)
    {
    }

protected:
    QList<QWidget*> shownChildren() const override
    {
        const auto* host = qobject_cast<const DrawerHost*>(object());
        // With no covered page, covered is null, and every non-window child is shown.
        const QWidget* covered = host ? host->coveredPage() : nullptr;
        QList<QWidget*> shown;
        for (QObject* child : object()->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget && !widget->isWindow() && widget != covered)
                shown.append(widget);
        }
        return shown;
    }
};

// The first visible text of content that no control of its own speaks.
static QString firstText(const QWidget* content)
{
    // findChildren searches at every depth, so the first MyText in its order that passes the
    // checks is the title.
    for (const MyText* text : content->findChildren<MyText*>()) {
        if (text->accessibleText().isEmpty() || !text->isVisibleTo(content))
            continue;
        bool inControl = false;
        // The walk climbs from the text up to content; any button or AccessibleControl along the
        // way means a control already speaks it, so a button's caption is never taken as the
        // title.
        for (const QWidget* up = text->parentWidget(); up && up != content; up = up->parentWidget())
            inControl = inControl || dynamic_cast<const AccessibleControl*>(up) || qobject_cast<const QAbstractButton*>(up);
        if (!inControl)
            return text->text();
    }
    return {};
}

// The names of content's own controls, for a dialog or sheet that shows no
// title.
static QString controlNames(const QWidget* content)
{
    QStringList names;
    for (QWidget* widget : content->findChildren<QWidget*>()) {
        // Only visible buttons and AccessibleControls at any depth are considered.
        if (!widget->isVisibleTo(content) || !(dynamic_cast<AccessibleControl*>(widget) || qobject_cast<QAbstractButton*>(widget)))
            continue;
        const QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
        // Static-text nodes and controls without a name are skipped; Cancel and Delete buttons
        // give "Cancel, Delete".
        if (node && node->role() != QAccessible::StaticText && !node->text(QAccessible::Name).isEmpty())
            names.append(node->text(QAccessible::Name));
    }
    return names.join(QStringLiteral(", "));
}

// A dialog or sheet: the box of its content, named by its title, else by
// its controls; the barrier around it is no part of the node.
class OverlayAccessible : public KitWidgetAccessible
{
public:
    explicit OverlayAccessible(QWidget* widget)
        : KitWidgetAccessible(widget, QAccessible::Dialog)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        const QWidget* c = content();
        // Only the name is worked out here; every other text kind, and any overlay without
        // content, goes to the base.
        if (kind != QAccessible::Name || !c)
            return QAccessibleWidget::text(kind);
        // The name comes from the content's own accessible name first, then its first free text,
        // then its joined control names.
        if (!c->accessibleName().isEmpty())
            return c->accessibleName();
        const QString title = firstText(c);
        return title.isEmpty() ? controlNames(c) : title;
    }

    QRect rect() const override
    {
        const QWidget* c = content();
        // The bounds are the content's global rect, so the barrier stays outside them; hidden or
        // missing content falls back to the whole widget.
        return c && c->isVisible() ? QRect(c->mapToGlobal(QPoint(0, 0)), c->size()) : QAccessibleWidget::rect();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = KitWidgetAccessible::state();
        s.modal = true;
        return s;
    }

private:
    QWidget* content() const
    {
        const auto* host = qobject_cast<const OverlayHost*>(object());
        return host ? host->content() : nullptr;
    }
};

// Set on a line edit whose shown hint is its value.
static const char* const hintIsValue = "kitHintIsValue";

// Order matters: the AccessibleControl check runs first, so a control that is also a
// QAbstractButton gets ControlAccessible rather than ButtonAccessible.
static QAccessibleInterface* kitFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (dynamic_cast<AccessibleControl*>(widget))
        return new ControlAccessible(widget);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return new ButtonAccessible(button);
    if (auto* wheel = qobject_cast<DateWheel*>(widget))
        return new WheelAccessible(wheel);
    if (qobject_cast<Navigator*>(widget))
        return new NavigatorAccessible(widget);
    if (qobject_cast<DrawerHost*>(widget))
        return new DrawerHostAccessible(widget);
    if (qobject_cast<OverlayHost*>(widget))
        return new OverlayAccessible(widget);
    if (auto* editor = qobject_cast<QLineEdit*>(widget))
        return new FieldAccessible(editor, editor->property(hintIsValue).toBool());
    // A picture, named where it tells something.
    if (qobject_cast<ImageBox*>(widget))
        return new KitWidgetAccessible(widget);
    return nullptr;
}

// Follows how the user moves the focus: keys show the rings, a pointer
// press hides them again. Qt also moves the focus on as the Tab key would
// when the focused widget is hidden (a closing dialog, a page pushed over):
// that move shows no ring after a pointer press.
class FocusWatch : public QObject
{
public:
    static FocusWatch& instance()
    {
        // A single instance for the whole process, so the filter that install adds and the flag
        // that showsFocusRing reads are the same object.
        static FocusWatch watch;
        return watch;
    }

    // Set when Tab or Backtab moves the focus after a key press, and cleared by the next mouse
    // press or touch.
    bool byKeys = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            keyedLast = true;
            break;
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Requiring keyedLast stops the Tab-reason move that follows a hidden widget from
            // turning rings on after a pointer press.
            if (keyedLast && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
                byKeys = true;
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
            keyedLast = false;
            // std::exchange clears the flag and returns its old value, so the focused widget
            // repaints only once, and only when a ring was showing.
            if (std::exchange(byKeys, false))
                repaintFocused();
            break;
        default:
            break;
        }
        // Events are never consumed, because the base filter returns false.
        return QObject::eventFilter(watched, event);
    }

private:
    // Whether a key, not a pointer, was the user's last input.
    bool keyedLast = false;

    static void repaintFocused()
    {
        if (QWidget* focused = QApplication::focusWidget())
            focused->update();
    }
};

void KitAccessibility::install()
{
    // The function-local static runs the lambda once. The filter is added only if an application
    // object already exists, and later calls never retry, so install must run after the
    // QApplication is created.
    static const bool installed = [] {
        QAccessible::installFactory(&kitFactory);
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(&FocusWatch::instance());
        return true;
    }();
    Q_UNUSED(installed);
}

bool KitAccessibility::showsFocusRing(const QWidget* widget)
{
    // Both conditions are needed: the widget must hold the focus and the shared flag must be set.
    return widget->hasFocus() && FocusWatch::instance().byKeys;
}

void KitAccessibility::readHintAsValue(QLineEdit* editor)
{
    editor->setProperty(hintIsValue, true);
}

void KitAccessibility::nameChanged(QObject* object)
{
    QAccessibleEvent event(object, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void KitAccessibility::nameByKey(QWidget* widget, const QString& key)
{
    // Each run of the binding sets the name to Lang::get(key), using the widget and key captured
    // by value.
    Lang::bind(widget, [widget, key] { widget->setAccessibleName(Lang::get(key)); });
}

bool KitAccessibility::isCovered(const QWidget* widget)
{
    // Every ancestor is checked, not just the nearest. The widget is covered if a navigator above
    // it says so, or if a drawer host's covered page is the widget itself or contains it; a null
    // widget gives false.
    for (const QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (const auto* navigator = qobject_cast<const Navigator*>(up); navigator && navigator->isCovered(widget))
            return true;
        const auto* host = qobject_cast<const DrawerHost*>(up);
        const QWidget* page = host ? host->coveredPage() : nullptr;
        if (page && (page == widget || page->isAncestorOf(widget)))
            return true;
    }
    return false;
}

bool KitAccessibility::isOffscreen(const QWidget* widget)
{
    QRect shown = widget->rect();
    // At each level the visible part is moved into the parent's coordinates and clipped by the
    // parent's rect, stopping at a window or once nothing is left. A 100px row at y=-150 in a
    // 400px viewport clips to empty and is offscreen; at y=-50, a 50px strip remains and it is on
    // screen.
    for (const QWidget* w = widget; !w->isWindow() && w->parentWidget() && !shown.isEmpty(); w = w->parentWidget())
        shown = shown.translated(w->pos()) & w->parentWidget()->rect();
    return shown.isEmpty();
}

bool KitAccessibility::isActivation(const QKeyEvent* event)
{
    const int key = event->key();
    // Any modifier, even Shift, disqualifies the key, and auto-repeats are rejected, so holding
    // the key down activates only once.
    return (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && event->modifiers() == Qt::NoModifier
        && !event->isAutoRepeat();
}

void KitAccessibility::paintFocusRing(QPainter& painter, const QRectF& area, double radius)
{
    // save and restore leave the caller's painter state unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Dark under light: seen on every fill of the kit.
    const QPainterPath ring = roundedPath(area.adjusted(2, 2, -2, -2), Corners::all(radius));
    painter.strokePath(ring, QPen(Styles::dark, 4));
    painter.strokePath(ring, QPen(Styles::cream, 2));
    painter.restore();
}
