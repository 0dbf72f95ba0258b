/*
 * A text field built from a borderless QLineEdit set in a horizontal row between optional prefix
 * and suffix widgets, with the frame, fill and floating label painted by the field itself around
 * that row. The options are copied once at construction. The editor's text changes and its focus
 * changes, caught by an event filter, both run restyle, which recomputes the font, palette and
 * placeholder and schedules a repaint. paintEvent then picks the frame by the editor's focus and
 * draws the label while labelFloats holds.
 */
#include "components/myTextField.h"

#include "components/kitAccessibility.h"
#include "components/myText.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

// Maps the keyboard type to input-method hints and then adds the capitalization hints; sentences
// and words add none. Example: phone with none gives ImhDialableCharactersOnly |
// ImhNoAutoUppercase.
static Qt::InputMethodHints fieldHints(KeyboardType type, TextCapitalization capitalization)
{
    Qt::InputMethodHints hints;
    switch (type) {
    case KeyboardType::number: hints |= Qt::ImhFormattedNumbersOnly; break;
    case KeyboardType::phone: hints |= Qt::ImhDialableCharactersOnly; break;
    case KeyboardType::email: hints |= Qt::ImhEmailCharactersOnly; break;
    case KeyboardType::multiline: hints |= Qt::ImhMultiLine; break;
    case KeyboardType::visiblePassword: hints |= Qt::ImhNoPredictiveText | Qt::ImhSensitiveData; break;
    case KeyboardType::text: break;
    }
    if (capitalization == TextCapitalization::none)
        hints |= Qt::ImhNoAutoUppercase;
    if (capitalization == TextCapitalization::characters)
        hints |= Qt::ImhUppercaseOnly;
    return hints;
}

MyTextField::MyTextField(MyTextFieldOptions options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_editor(new QLineEdit)
{
    if (m_options.hintIsValue)
        KitAccessibility::readHintAsValue(m_editor);
    if (!m_options.key.isEmpty())
        setObjectName(m_options.key);
    m_editor->setObjectName(QStringLiteral("editor"));
    m_editor->setFrame(false);
    m_editor->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_editor->setEnabled(m_options.enabled);
    m_editor->setAlignment(m_options.textAlign | Qt::AlignVCenter);
    // A secure field also gets ImhSensitiveData and ImhNoPredictiveText on top of its keyboard's
    // hints, whatever keyboardType says.
    m_editor->setEchoMode(m_options.secureTxt ? QLineEdit::Password : QLineEdit::Normal);
    m_editor->setInputMethodHints(fieldHints(m_options.keyboardType, m_options.capitalization)
        | (m_options.secureTxt ? Qt::ImhSensitiveData | Qt::ImhNoPredictiveText : Qt::ImhNone));
    if (m_options.validator)
        m_editor->setValidator(m_options.validator);
    if (!m_options.inputMask.isEmpty())
        m_editor->setInputMask(m_options.inputMask);
    // Sends the editor's focus changes and mouse presses through eventFilter, which keeps the
    // label and the frame in step with the focus.
    m_editor->installEventFilter(this);
    // Readers hear the label, else the hint, whether or not it shows.
    m_editor->setAccessibleName(m_options.labelText.isEmpty() ? m_options.hintText : m_options.labelText);

    auto* row = new QHBoxLayout(this);
    const QMargins pad = m_options.contentPadding;
    // Room at the top for the floating label, truncated to whole pixels: a label size of 16 gives
    // int(14.4) = 14, so the top margin becomes 10 + 14 = 24. This room is kept under automatic
    // even while the label sits in the hint's place.
    const int labelRoom = m_options.labelText.isEmpty() || m_options.floatingLabelBehavior == FloatingLabelBehavior::never
        ? 0
        : int(m_options.labelFontSize * 0.9);
    // A prefix or suffix widget takes the place of the padding on its side, so it sits flush with
    // the edge.
    row->setContentsMargins(m_options.prefixIcon ? 0 : pad.left(), pad.top() + labelRoom, m_options.suffixIcon ? 0 : pad.right(), pad.bottom());
    row->setSpacing(0);
    if (m_options.prefixIcon)
        row->addWidget(m_options.prefixIcon);
    row->addWidget(m_editor, 1);
    if (m_options.suffixIcon)
        row->addWidget(m_options.suffixIcon);

    // textEdited fires only for the user's edits, so onChanged never hears setText. textChanged
    // fires for both kinds, and restyle needs both because labelFloats depends on whether the text
    // is empty.
    connect(m_editor, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_options.onChanged)
            m_options.onChanged(text);
    });
    connect(m_editor, &QLineEdit::textChanged, this, [this] { restyle(); });
    connect(m_editor, &QLineEdit::returnPressed, this, [this] {
        if (m_options.onEditingComplete)
            m_options.onEditingComplete();
    });
    restyle();
}

// All other style fields keep the TextStyle defaults.
TextStyle MyTextField::textStyle(double size, const QColor& color) const
{
    return TextStyle {.weight = m_options.fontWeight, .size = size, .color = color, .letterSpacing = 0.15};
}

bool MyTextField::labelFloats() const
{
    if (m_options.labelText.isEmpty())
        return false;
    switch (m_options.floatingLabelBehavior) {
    case FloatingLabelBehavior::never: return false;
    case FloatingLabelBehavior::always: return true;
    // Under automatic the label floats while the editor has the focus or holds text. The return
    // after the switch covers enum values outside the three listed.
    case FloatingLabelBehavior::automatic: return m_editor->hasFocus() || !m_editor->text().isEmpty();
    }
    return false;
}

// The hint shows while the field is empty; a label that does not float
// stands in the hint's place.
void MyTextField::restyle()
{
    m_editor->setFont(textStyle(m_options.labelFontSize, m_options.fontColor).font());
    QPalette palette = m_editor->palette();
    palette.setColor(QPalette::Text, m_options.fontColor);
    // While the hint is what shows (no label, or the label floats), it takes the font colour at
    // 0.9 opacity. A label standing in the hint's place is muted instead.
    palette.setColor(QPalette::PlaceholderText, m_options.labelText.isEmpty() || labelFloats() ? Styles::withOpacity(m_options.fontColor, 0.9) : Styles::muted);
    palette.setColor(QPalette::Base, Qt::transparent);
    m_editor->setPalette(palette);
    // The field paints its own box: under the app's style sheet a bare line
    // edit would paint the theme's base instead. The sheet names no colour,
    // which would make the hint half as strong as the text.
    static const QString sheet = QStringLiteral("QLineEdit { background: transparent; border: none; }");
    // restyle runs on every text change, so the sheet is set only when it differs, and the editor
    // is not restyled on each keystroke.
    if (m_editor->styleSheet() != sheet)
        m_editor->setStyleSheet(sheet);
    const QString placeholder = !m_options.labelText.isEmpty() && !labelFloats() ? m_options.labelText : m_options.hintText;
    m_editor->setPlaceholderText(placeholder);
    // The floating label and the frame are painted by this widget, not by the editor, so it must
    // repaint too.
    update();
}

QSize MyTextField::sizeHint() const
{
    const QSize base = QWidget::sizeHint();
    // At least 120 wide, and at least 24 plus the widget's own top and bottom contents margins
    // tall.
    const int line = 24 + contentsMargins().top() + contentsMargins().bottom();
    return {qMax(base.width(), 120), qMax(base.height(), line)};
}

void MyTextField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FieldBorder& border = m_editor->hasFocus() ? m_options.enabledBorder : m_options.border;
    // Insets by half the pen width so the stroke stays inside the widget: a width of 2 moves each
    // edge in by 1.
    const QRectF frame = QRectF(rect()).adjusted(border.width / 2, border.width / 2, -border.width / 2, -border.width / 2);
    const QPainterPath shape = roundedPath(frame, border.corners);
    if (m_options.filled)
        painter.fillPath(shape, m_options.fillColor);
    // An outline needs a positive width. An underline is a filled strip along the full bottom edge
    // that ignores the corners. Kind none draws no line, though the fill still applies.
    if (border.kind == FieldBorder::Kind::outline && border.width > 0)
        painter.strokePath(shape, QPen(border.color, border.width));
    else if (border.kind == FieldBorder::Kind::underline)
        painter.fillRect(QRectF(0, height() - border.width, width(), border.width), border.color);
    if (labelFloats()) {
        const QColor colour = m_editor->hasFocus() ? Styles::accent : Styles::muted;
        painter.setFont(textStyle(m_options.labelFontSize * 0.9, colour).font());
        painter.setPen(colour);
        // The label is drawn 4 px below the top in a box 1.2 times the label size tall, and 32 px
        // narrower than the widget.
        painter.drawText(QRectF(m_options.contentPadding.left(), 4, width() - 32, m_options.labelFontSize * 1.2), Qt::AlignLeft | Qt::AlignVCenter,
            m_options.labelText);
    }
}

bool MyTextField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            restyle();
        // The filter never consumes the event, so the editor still gets the press. onTap fires on
        // every press, also while the field already has the focus.
        if (event->type() == QEvent::MouseButtonPress && m_options.onTap)
            m_options.onTap();
    }
    return QWidget::eventFilter(watched, event);
}
