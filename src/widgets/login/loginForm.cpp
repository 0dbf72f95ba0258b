/*
 * Builds the widgets that the log-in forms share: their margins, the phone field, the buttons, the
 * hint lines and the divider. The phone field refuses any edit its input mask would change, and it
 * either shows a clear button or a given widget at its end. Hint texts and button titles come from
 * translation keys, and the key also names the hint widget.
 */
#include "widgets/login/loginForm.h"

#include "components/button.h"
#include "components/iconView.h"
#include "components/myText.h"
#include "core/formats.h"
#include "core/screenSize.h"
#include "core/utils.h"
#include "localizations/lang.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QValidator>

static constexpr Icon loginPhoneIcon = 0xe0cd;

// Lets through only what the input mask would keep as typed.
class MaskValidator : public QValidator
{
public:
    explicit MaskValidator(const InputMask& mask, QObject* parent)
        : QValidator(parent)
        , m_mask(mask)
    {
    }

    // An edit is accepted only when applying the mask leaves it unchanged; otherwise Invalid makes
    // the editor refuse that keystroke.
    State validate(QString& input, int&) const override { return m_mask.apply(input) == input ? Acceptable : Invalid; }

private:
    // A reference: the mask passed in must outlive the validator.
    const InputMask& m_mask;
};

// Examples: a width of 1000 gives sides of 200, while a width of 600 or less gives 40. Off mobile,
// a height of 800 gives a top of 100.
QMargins loginFormMargins()
{
    const int width = screenWidth();
    const int side = width > 600 ? (width - 600) / 2 : 40;
    const int top = Utils::isMobile() ? 34 : screenHeight() / 8;
    return QMargins(side, top, side, 0);
}

static QWidget* phonePrefix()
{
    auto* box = new QWidget;
    box->setFixedWidth(54);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(6, 0, 0, 0);
    // The icon is centred in a fixed 54-wide box with 6 on the left.
    layout->addWidget(new IconView(loginPhoneIcon, 20, Styles::readableOn(Styles::accent, Styles::cream)), 0, Qt::AlignCenter);
    return box;
}

static Button* phoneClearButton()
{
    ButtonOptions o;
    o.backgroundColor = Qt::transparent;
    o.key = QStringLiteral("clearPhone");
    o.leadingIcon = Icons::clear;
    o.leadingIconColor = Styles::readableOn(Styles::withOpacity(Styles::dark, 0.64), Styles::cream);
    o.leadingIconSize = 20;
    o.leadingPadding = QMargins(14, 14, 14, 14);
    // Made without an action; the PhoneField constructor gives it one.
    auto* clear = new Button(nullptr, o);
    clear->setFixedSize(48, 48);
    return clear;
}

TextFieldWidgetOptions PhoneField::optionsFor(const PhoneFieldOptions& options, Button* clear)
{
    TextFieldWidgetOptions o;
    o.border = FieldBorder {FieldBorder::Kind::none, Qt::transparent, 0, Corners::all(8)};
    o.enabled = options.enabled;
    // A disabled field is filled with the divider colour instead of cream.
    o.fillColor = options.enabled ? Styles::cream : Styles::divider;
    o.hint = Lang::get(QStringLiteral("phone_number"));
    o.keyboardType = KeyboardType::phone;
    o.prefix = phonePrefix();
    // A given suffix replaces the clear button.
    o.suffix = options.suffix ? options.suffix : clear;
    o.key = QStringLiteral("phoneField");
    return o;
}

PhoneField::PhoneField(PhoneFieldOptions options, QWidget* parent)
    : TextFieldWidget(optionsFor(options, options.clearButton && !options.suffix ? phoneClearButton() : nullptr), parent)
    , m_clear(options.suffix ? nullptr : qobject_cast<Button*>(this->options().suffixIcon))
{
    editor()->setValidator(new MaskValidator(inputPhoneMask, this));
    if (!m_clear)
        return;
    m_clear->setOnTap([this] {
        editor()->clear();
        editor()->setFocus();
    });
    // Hidden while the field is empty, and shown again on the first character typed.
    m_clear->setVisible(false);
    connect(editor(), &QLineEdit::textChanged, this, [this](const QString& text) { m_clear->setVisible(!text.isEmpty()); });
}

NextButton* loginNextButton(const QString& titleKey, std::function<void()> onTap)
{
    NextButtonLook look;
    look.activeBackgroundColor = Styles::accent;
    look.activeFontColor = Qt::white;
    look.trailingIconColor = Qt::white;
    look.titleKey = titleKey;
    look.upperCase = true;
    // The shown title is the translation of the key, upper-cased.
    return new NextButton(std::move(onTap), Lang::get(titleKey).toUpper(), look);
}

Button* loginTextButton(const QString& titleKey, std::function<void()> onTap, Icon leadingIcon)
{
    ButtonOptions o;
    o.backgroundColor = Qt::transparent;
    o.fontColor = Styles::cream;
    o.fontSize = 14;
    o.leadingIcon = leadingIcon;
    o.leadingIconColor = Styles::accentOnDark;
    o.leadingIconSize = 20;
    o.leadingPadding = QMargins(0, 8, 4, 8);
    o.titlePadding = QMargins(4, 8, 4, 8);
    o.titleKey = titleKey;
    return new Button(std::move(onTap), o);
}

MyText* loginHint(const QString& key, const QString& value)
{
    QString text = Lang::get(key);
    // Every "#key_1" is replaced; with the default value it becomes empty.
    text.replace(QStringLiteral("#key_1"), value);
    auto* hint = new MyText(text, TextStyle {.weight = 300, .size = 14, .color = Styles::cream, .alignment = Qt::AlignHCenter});
    hint->setObjectName(key);
    return hint;
}

QWidget* loginDivider()
{
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette fill = line->palette();
    fill.setColor(QPalette::Window, Styles::divider);
    line->setPalette(fill);
    return line;
}
