/*
 * Builds the password field from two parts that the text field base takes through its options: a
 * lock icon in a fixed box before the text and an eye button after it. A tap on the eye does not
 * change the field. It hands the caller the opposite of the current hidden flag. setHidden then
 * switches the echo mode, the eye's icon and the name that readers hear, all together.
 */
#include "components/passwordField.h"

#include "components/button.h"
#include "components/iconView.h"
#include "components/kitAccessibility.h"

#include <QHBoxLayout>

// The box is 54 wide, and its left margin of 6 sets the 20-pixel lock in from the field's edge.
// The icon's colour is picked to read on the cream fill.
static QWidget* passwordPrefix()
{
    auto* box = new QWidget;
    box->setFixedWidth(54);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(6, 0, 0, 0);
    layout->addWidget(new IconView(Icons::lock, 20, Styles::readableOn(Styles::accent, Styles::cream)), 0, Qt::AlignCenter);
    return box;
}

Button* PasswordField::makeEye(double topRadius, double bottomRadius)
{
    ButtonOptions o;
    o.backgroundColor = Qt::transparent;
    o.corners = Corners {0, topRadius, bottomRadius, 0};
    o.key = QStringLiteral("eye");
    o.leadingIcon = Icons::visibilityOff;
    o.leadingIconColor = Styles::readableOn(Styles::withOpacity(Styles::dark, 0.64), Styles::cream);
    o.leadingIconSize = 20;
    // A padding of 14 on each side of a 20-pixel icon makes 48, which fills the fixed 48 by 48
    // button.
    o.leadingPadding = QMargins(14, 14, 14, 14);
    auto* eye = new Button(nullptr, o);
    eye->setFixedSize(48, 48);
    return eye;
}

TextFieldWidgetOptions PasswordField::optionsFor(const QString& hint, bool hidden, double topRadius, double bottomRadius, Button* eye)
{
    TextFieldWidgetOptions o;
    o.border = FieldBorder {FieldBorder::Kind::none, Qt::transparent, 0, Corners {topRadius, topRadius, bottomRadius, bottomRadius}};
    o.fillColor = Styles::cream;
    o.hidden = hidden;
    o.hint = hint;
    o.keyboardType = KeyboardType::multiline;
    o.prefix = passwordPrefix();
    o.suffix = eye;
    o.key = QStringLiteral("PasswordField");
    return o;
}

PasswordField::PasswordField(const QString& hint, bool hidden, std::function<void(bool)> onToggle, double topRadius, double bottomRadius,
    QWidget* parent)
    : TextFieldWidget(optionsFor(hint, hidden, topRadius, bottomRadius, makeEye(topRadius, bottomRadius)), parent)
    , m_hidden(hidden)
    , m_eye(qobject_cast<Button*>(options().suffixIcon))
{
    m_eye->setOnTap([this, onToggle = std::move(onToggle)] {
        // The eye only reports the wanted state, never sets it. With no callback, a tap does
        // nothing.
        if (onToggle)
            onToggle(!m_hidden);
    });
    // This runs once here so that the echo mode and the icon agree with the starting flag.
    setHidden(hidden);
}

// A crossed-out eye while the text is hidden, an open one while it shows.
void PasswordField::setHidden(bool hidden)
{
    m_hidden = hidden;
    editor()->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    m_eye->leadingView()->setIcon(hidden ? Icons::visibilityOff : Icons::visibility);
    // Readers are told that the eye's name changed along with its icon.
    KitAccessibility::nameChanged(m_eye);
}
