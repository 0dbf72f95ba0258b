/*
 * A form field that stacks a label, a QLineEdit and a hidden error label. applyLook sets their
 * fonts, palettes and style sheets once at construction. Each user edit runs through the input
 * formatters before onChanged sees it. validate runs the validator and shows its message below the
 * line and as the editor's accessible description. save hands the text to onSaved, and Return
 * reports onFieldSubmitted and, for EnterKeyNext, moves the focus along the focus chain.
 */
#include "components/myTextFormField.h"

#include "components/tabChain.h"
#include "core/bundledFonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Writes a colour as a CSS rgba() with alpha as an integer from 0 to 255, like the other channels:
// opaque black gives "rgba(0, 0, 0, 255)".
static QString myTextFormFieldColor(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

static QString myTextFormFieldStyle(const MyTextFormField::Border& border)
{
    // The field shows the ground of its box, against which its text colour is chosen, never the theme's dark base.
    // The text and hint colours come from the palette: a colour here would make the hint half as strong.
    // The room around the text is the editor's text margins, which it reports, not padding of the sheet.
    const QString rest = QStringLiteral("QLineEdit { border: 1px solid #F3DAC0; border-radius: 4px; padding: 0px; background: transparent; }");
    // The Border applies only while focused or disabled. Border {black, 2, 8} gives "border: 2px
    // solid rgba(0, 0, 0, 255); border-radius: 8px;".
    const QString strong = QStringLiteral("QLineEdit:focus, QLineEdit:disabled { border: %1px solid %2; border-radius: %3px; }")
                               .arg(border.width)
                               .arg(myTextFormFieldColor(border.color))
                               .arg(border.radius);
    // The pseudo-state rule is more specific than the base rule, so its border wins whenever it
    // matches.
    return rest + u' ' + strong;
}

MyTextFormField::MyTextFormField(const QString& labelText, Qt::InputMethodHints keyboardType,
    Qt::EnterKeyType keyboardAction, Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_keyboardAction(keyboardAction)
    , m_label(new QLabel(labelText, this))
    , m_edit(new QLineEdit(this))
    , m_error(new QLabel(this))
{
    setObjectName(QStringLiteral("MyTextFormField"));
    TabChain::holdEntry(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
    layout->addWidget(m_error);
    // An empty label is hidden, and the accessible name falls back to the hint.
    m_label->setVisible(!labelText.isEmpty());
    m_error->setObjectName(QStringLiteral("errorText"));
    m_error->hide();

    m_edit->setPlaceholderText(m_options.hintText);
    m_edit->setAccessibleName(labelText.isEmpty() ? m_options.hintText : labelText);
    m_edit->setInputMethodHints(keyboardType);
    m_edit->setEchoMode(m_options.secureTxt ? QLineEdit::Password : QLineEdit::Normal);
    m_edit->setEnabled(m_options.enabled);
    // The suffix icon gets its own layout inside the line edit, pushed right by a stretch. The
    // right text margin grows by the icon's width hint so the text stops before it: an icon 24
    // wide gives 16 + 24 = 40.
    QMargins room(16, 16, 16, 16);
    if (m_options.suffixIcon) {
        auto* inside = new QHBoxLayout(m_edit);
        inside->setContentsMargins(0, 0, 16, 0);
        inside->addStretch();
        inside->addWidget(m_options.suffixIcon);
        room.setRight(room.right() + m_options.suffixIcon->sizeHint().width());
    }
    m_edit->setTextMargins(room);
    applyLook();
    connect(m_edit, &QLineEdit::textEdited, this, &MyTextFormField::onEdited);
    connect(m_edit, &QLineEdit::returnPressed, this, &MyTextFormField::onSubmitted);
}

void MyTextFormField::applyLook()
{
    // Size 14 with 0.4 absolute letter spacing, matching the TextStyle defaults.
    QFont font = BundledFonts::text(14);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, m_options.fontColor);
    palette.setColor(QPalette::Text, m_options.fontColor);
    // The placeholder takes the same colour as the text. The sheet names no text colour, so this
    // palette decides both.
    palette.setColor(QPalette::PlaceholderText, m_options.fontColor);
    for (QWidget* part : { static_cast<QWidget*>(m_label), static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_error) }) {
        part->setFont(font);
        part->setPalette(palette);
    }
    QPalette errorPalette = palette;
    errorPalette.setColor(QPalette::WindowText, m_options.errorColor);
    m_error->setPalette(errorPalette);
    // Under the kit's style sheet the labels, as the line edit, take their colour from a sheet.
    m_label->setStyleSheet(QStringLiteral("color: %1;").arg(myTextFormFieldColor(m_options.fontColor)));
    // errorPalette's WindowText is errorColor, set just above.
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(myTextFormFieldColor(errorPalette.color(QPalette::WindowText))));
    m_edit->setStyleSheet(myTextFormFieldStyle(m_options.border));
}

QString MyTextFormField::text() const
{
    return m_edit->text();
}

bool MyTextFormField::validate()
{
    // With no validator the message is empty, so the field counts as valid and any old message is
    // cleared. An empty-string message still counts as an error: the label shows empty and
    // validate returns false.
    const std::optional<QString> message = m_options.validator ? m_options.validator(text()) : std::nullopt;
    m_error->setText(message.value_or(QString()));
    m_error->setVisible(message.has_value());
    m_edit->setAccessibleDescription(message.value_or(QString()));
    return !message;
}

void MyTextFormField::save()
{
    if (m_options.onSaved)
        m_options.onSaved(text());
}

void MyTextFormField::onEdited(const QString& typed)
{
    QString formatted = typed;
    // Formatters run in list order, each on the previous one's output.
    for (const InputFormatter& format : m_options.inputFormatters)
        formatted = format(formatted);
    // setText does not emit textEdited, so replacing the text does not call onEdited again.
    if (formatted != typed)
        m_edit->setText(formatted);
    if (m_options.onChanged)
        m_options.onChanged(formatted);
}

void MyTextFormField::onSubmitted()
{
    if (m_options.onFieldSubmitted)
        m_options.onFieldSubmitted(text());
    // Only EnterKeyNext moves the focus; any other action just submits.
    if (m_keyboardAction == Qt::EnterKeyNext)
        focusNextField();
}

void MyTextFormField::focusNextField()
{
    // Walks the focus chain from the editor and takes the first widget that accepts Tab, is
    // enabled and is visible in the window. It stops on coming back round to the editor, leaving
    // the focus where it was.
    for (QWidget* next = m_edit->nextInFocusChain(); next && next != m_edit; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(window())) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
