/*
 * The kit's general button builds a row of an optional leading icon, a title and a trailing icon
 * from ButtonOptions. It paints its own rounded fill, hover or press overlay, border and focus
 * ring, and reports itself to assistive technology. A button without onTap stays inert: it takes
 * no focus, ignores presses and shows no overlay. A press starts a 500 ms timer; if the timer
 * fires, the long-press handler runs and the click that follows is swallowed. Icon and title
 * colours pass through onFill, so setFill recolours the children against the new fill.
 */
#include "components/button.h"

#include "components/kitAccessibility.h"
#include "components/myText.h"
#include "components/tabChain.h"
#include "localizations/lang.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

Button::Button(std::function<void()> onTap, ButtonOptions options, QWidget* parent)
    : QAbstractButton(parent)
    , m_onTap(std::move(onTap))
    , m_options(std::move(options))
{
    // Focus depends on onTap and on where the button sits, so it is decided again on reparenting
    // and polishing in event().
    takeFocusAsPlaced();
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // The object name prefers key, then titleKey, then the title text.
    setObjectName(!m_options.key.isEmpty() ? m_options.key : !m_options.titleKey.isEmpty() ? m_options.titleKey : m_options.title);
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(500);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        // Both a tap handler and a long-press handler are needed; otherwise the timeout does
        // nothing and the click runs the tap as usual.
        if (!m_onTap || !m_options.onLongPress)
            return;
        m_longPressed = true;
        m_options.onLongPress();
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        // std::exchange reads and clears the flag in one step: the click after a long press is
        // swallowed once, and the next click runs normally.
        if (m_onTap && !std::exchange(m_longPressed, false))
            m_onTap();
    });
    build();
    if (!m_options.titleKey.isEmpty())
        Lang::bind(this, [this] { setTitle(Lang::get(m_options.titleKey)); });
}

void Button::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    // Gaining or losing a handler changes whether the button can take focus.
    takeFocusAsPlaced();
}

void Button::takeFocusAsPlaced()
{
    // A button that TabChain counts as among fields stays out of the tab order.
    setFocusPolicy(m_onTap && !TabChain::isAmongFields(this) ? Qt::TabFocus : Qt::NoFocus);
}

// Placed in a box, or shown there first, the button learns whether it sits
// among fields.
bool Button::event(QEvent* event)
{
    // The base class handles the event first, so the focus decision sees the new parent.
    const bool handled = QAbstractButton::event(event);
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Polish)
        takeFocusAsPlaced();
    return handled;
}

QString Button::longPressName() const
{
    // Offered only when both handlers exist, matching the timer's own check.
    return m_onTap && m_options.onLongPress ? m_options.longPressName : QString();
}

void Button::longPress()
{
    if (m_onTap && m_options.onLongPress)
        m_options.onLongPress();
}

QString Button::accessibleText() const
{
    // The name is the shown text, else the translation of key, else the leading icon's name, else
    // an empty string.
    if (!text().isEmpty())
        return text();
    const QString named = m_options.key.isEmpty() ? QString() : Lang::get(m_options.key);
    // isNull rather than isEmpty: a non-null empty translation still stops the search before the
    // icon's name.
    if (!named.isNull())
        return named;
    return m_leading ? Lang::get(Icons::nameKey(m_leading->icon())) : QString();
}

QWidget* Button::padded(QWidget* child, const QMargins& padding)
{
    // The box lets mouse events through, so presses on the padding and child reach the button.
    auto* box = new QWidget(this);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(padding);
    layout->setSpacing(0);
    layout->addWidget(child);
    return box;
}

// Leading icon, title and trailing icon spread by the main-axis rule; with
// neither title nor trailing icon the leading icon stands alone.
void Button::build()
{
    const ButtonOptions& o = m_options;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // With neither a title nor a trailing icon the button is icon-only, even when leadingIcon is
    // none.
    const bool iconOnly = o.trailingIcon == Icons::none && o.title.isEmpty() && o.titleKey.isEmpty();
    QList<QWidget*> items;
    if (o.leadingIcon != Icons::none || iconOnly) {
        // The leading icon's colour falls back to the font colour.
        m_leading = new IconView(o.leadingIcon, o.leadingIconSize, onFill(o.leadingIconColor.value_or(o.fontColor)));
        // A lone icon takes its padding from the row: one widget less per icon button.
        if (iconOnly)
            row->setContentsMargins(o.leadingPadding);
        items.append(iconOnly ? m_leading : padded(m_leading, o.leadingPadding));
    }
    if (!iconOnly) {
        // The title text is centred only when there is no icon on either side.
        const bool centred = o.leadingIcon == Icons::none && o.trailingIcon == Icons::none;
        TextStyle style {.weight = o.fontWeight, .size = o.fontSize, .color = onFill(o.fontColor), .letterSpacing = o.letterSpacing,
            .alignment = centred ? Qt::AlignHCenter : Qt::AlignLeading, .wholeWords = true};
        m_title = new MyText(QString(), style);
        setTitle(o.title);
        items.append(padded(m_title, o.titlePadding));
    }
    if (o.trailingIcon != Icons::none) {
        m_trailing = new IconView(o.trailingIcon, o.trailingIconSize, onFill(o.trailingIconColor));
        items.append(padded(m_trailing, o.trailingPadding));
    }
    const MainAxisAlignment a = o.mainAxisAlignment;
    // outer puts a stretch before the first item, between puts one between items, and the check
    // below puts one after the last. spaceEvenly and spaceAround give stretch, A, stretch, B,
    // stretch; spaceBetween gives A, stretch, B; end gives stretch, A, B.
    const bool outer = a == MainAxisAlignment::end || a == MainAxisAlignment::center || a == MainAxisAlignment::spaceAround
        || a == MainAxisAlignment::spaceEvenly;
    const bool between = a == MainAxisAlignment::spaceBetween || a == MainAxisAlignment::spaceAround || a == MainAxisAlignment::spaceEvenly;
    if (outer)
        row->addStretch();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0 && between)
            row->addStretch();
        row->addWidget(items[i]);
    }
    if (a == MainAxisAlignment::start || a == MainAxisAlignment::center || a == MainAxisAlignment::spaceAround
        || a == MainAxisAlignment::spaceEvenly)
        row->addStretch();
    // A given width fixes the button's width, truncated to int.
    if (o.width)
        setFixedWidth(int(*o.width));
    // Height-for-width lets a wrapped title make the button taller.
    QSizePolicy policy(o.mainAxisSize == MainAxisSize::max ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Maximum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString Button::title() const
{
    return m_title ? m_title->text() : QString();
}

void Button::setTitle(const QString& title)
{
    if (m_title)
        m_title->setText(m_options.upperCase ? title.toUpper() : title);
    setText(title);
    KitAccessibility::nameChanged(this);
}

// ink as it shows on the button's own fill: made readable on an opaque one.
QColor Button::onFill(const QColor& ink) const
{
    const QColor& fill = m_options.backgroundColor;
    // Ink is adjusted for contrast only on an opaque fill; fully transparent ink stays as it is,
    // and so does any ink on a translucent fill.
    return fill.alpha() == 255 && ink.alpha() > 0 ? Styles::readableOn(ink, fill) : ink;
}

void Button::setFill(const QColor& color)
{
    m_options.backgroundColor = color;
    if (m_leading)
        m_leading->setColor(onFill(m_options.leadingIconColor.value_or(m_options.fontColor)));
    if (m_title)
        m_title->setColor(onFill(m_options.fontColor));
    if (m_trailing)
        m_trailing->setColor(onFill(m_options.trailingIconColor));
    update();
}

void Button::setFontColor(const QColor& color)
{
    m_options.fontColor = color;
    if (m_title)
        m_title->setColor(onFill(color));
}

void Button::setChosen(bool chosen)
{
    // The button becomes checkable on the first call, so one that is never chosen is not
    // checkable.
    setCheckable(true);
    setChecked(chosen);
}

void Button::setCorners(const Corners& corners)
{
    m_options.corners = corners;
    update();
}

void Button::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Explicit corners take precedence over the uniform borderRadius.
    const Corners corners = m_options.corners.value_or(Corners::all(m_options.borderRadius));
    QRectF body = rect();
    if (m_options.elevation > 0) {
        // Elevation takes a strip off the bottom of the body for the shadow, which is offset down
        // by half of it: elevation 4 on a button 40 high leaves a body 36 high and a shadow offset
        // of 2.
        body.adjust(0, 0, 0, -m_options.elevation);
        BoxDecoration {Qt::transparent, corners, BoxShadow {QColor(0, 0, 0, 60), {0, m_options.elevation / 2}, 0, m_options.elevation}}
            .paint(painter, body);
    }
    const QPainterPath shape = roundedPath(body, corners);
    painter.fillPath(shape, m_options.backgroundColor);
    // The overlay shows on hover or press only when there is a handler.
    if (m_onTap && (isDown() || underMouse()))
        painter.fillPath(shape, m_options.overlayColor);
    if (m_options.borderStyle == BorderStyle::solid && m_options.borderWidth > 0) {
        // The stroke is inset by half its width so that all of it stays inside the shape.
        const double half = m_options.borderWidth / 2;
        painter.setPen(QPen(m_options.borderColor, m_options.borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedPath(body.adjusted(half, half, -half, -half), corners));
    }
    if (KitAccessibility::showsFocusRing(this))
        KitAccessibility::paintFocusRing(painter, body, corners.topLeft);
}

void Button::mousePressEvent(QMouseEvent* event)
{
    if (!m_onTap) {
        // Without a handler the press is ignored, so it goes on to the parent.
        event->ignore();
        return;
    }
    // Each press clears the flag a long press left and restarts the timer.
    m_longPressed = false;
    m_longPress.start();
    QAbstractButton::mousePressEvent(event);
}

void Button::mouseReleaseEvent(QMouseEvent* event)
{
    // Release stops the timer, so a press released before 500 ms never counts as a long press.
    m_longPress.stop();
    QAbstractButton::mouseReleaseEvent(event);
}

void Button::keyPressEvent(QKeyEvent* event)
{
    // Activation keys call click(), which runs the tap through the clicked handler; without a
    // handler the base class handles the key.
    if (m_onTap && KitAccessibility::isActivation(event))
        click();
    else
        QAbstractButton::keyPressEvent(event);
}

void Button::enterEvent(QEnterEvent* event)
{
    // Repaints so the hover overlay appears; leaveEvent repaints to remove it.
    update();
    QAbstractButton::enterEvent(event);
}

void Button::leaveEvent(QEvent* event)
{
    update();
    QAbstractButton::leaveEvent(event);
}
