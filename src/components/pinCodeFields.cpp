#include "components/pinCodeFields.h"

#include "localizations/lang.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QPainter>
#include <QPainterPath>

namespace {

// The editor that holds the code: the boxes draw it, so it paints nothing,
// neither its echo nor its cursor, whatever style reaches it.
class HiddenEditor : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void paintEvent(QPaintEvent*) override { }
};

}

PinCodeFields::PinCodeFields(PinCodeOptions options, std::function<void(const QString&)> onCompleted, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_onCompleted(std::move(onCompleted))
    , m_editor(new HiddenEditor(this))
{
    setObjectName(QStringLiteral("PinCodeFields"));
    // Invisible, takes no taps; asks for the number keyboard.
    m_editor->setObjectName(QStringLiteral("pinEditor"));
    m_editor->setFrame(false);
    m_editor->setEchoMode(QLineEdit::Password);
    m_editor->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_editor->setContextMenuPolicy(Qt::NoContextMenu);
    m_editor->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
    // Its inks are clear as well, so that nothing reads it as shown text.
    QPalette clear = m_editor->palette();
    clear.setColor(QPalette::Text, Qt::transparent);
    clear.setColor(QPalette::PlaceholderText, Qt::transparent);
    m_editor->setPalette(clear);
    m_editor->setCursorPosition(0);
    // It keeps no selection (a focus coming back by Tab selects all), so
    // that a key after a refused code edits from its end.
    connect(m_editor, &QLineEdit::selectionChanged, m_editor, [this] {
        if (m_editor->hasSelectedText())
            m_editor->deselect();
    });
    m_editor->installEventFilter(this);
    for (int i = 0; i < m_options.length; ++i) {
        m_shown.append(QString());
        auto* grow = new QVariantAnimation(this);
        grow->setStartValue(0.0);
        grow->setEndValue(1.0);
        grow->setDuration(m_options.animationDuration);
        grow->setEasingCurve(QEasingCurve::InCubic);
        connect(grow, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        m_grow.append(grow);
    }
    connect(m_editor, &QLineEdit::textChanged, this, &PinCodeFields::textChanged);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Lang::bind(this, [this] {
        m_editor->setAccessibleName(Lang::get(QStringLiteral("pin")));
        m_editor->setAccessibleDescription(Lang::get(QStringLiteral("pin_digits")).arg(m_options.length));
    });
}

void PinCodeFields::textChanged(const QString& text)
{
    if (text.size() > m_options.length) {
        m_editor->clear();
        return;
    }
    if (text != m_shown.join(QString()) && text.size() >= m_options.length && m_onCompleted)
        m_onCompleted(text.left(m_options.length));
    setTextToInput(text);
}

void PinCodeFields::setTextToInput(const QString& text)
{
    for (int i = 0; i < m_options.length; ++i) {
        const QString character = i < text.size() ? QString(text[i]) : QString();
        if (character != m_shown[i] && !character.isEmpty())
            m_grow[i]->start();
        m_shown[i] = character;
    }
    m_index = int(text.size());
    update();
}

int PinCodeFields::activeBox() const
{
    if (!m_editor->hasFocus())
        return -1;
    return qMin(m_index, m_options.length - 1);
}

QRect PinCodeFields::boxRect(int index) const
{
    const int step = m_options.boxSize.width() + 2 * m_options.boxMargin;
    const int total = step * m_options.length;
    const int left = qMax(0, (width() - total) / 2);
    return QRect(QPoint(left + index * step + m_options.boxMargin, 8), m_options.boxSize);
}

QSize PinCodeFields::sizeHint() const
{
    return {(m_options.boxSize.width() + 2 * m_options.boxMargin) * m_options.length, qMax(30, m_options.boxSize.height()) + 16};
}

// The boxes that show a digit or its mask.
QList<QRect> PinCodeFields::paintedInk() const
{
    const QFontMetrics metrics(Styles::font(m_options.fontSize, m_options.fontWeight));
    QList<QRect> ink;
    for (int i = 0; i < m_options.length; ++i) {
        if (!m_shown[i].isEmpty())
            ink.append(metrics.boundingRect(boxRect(i), Qt::AlignCenter, m_options.obscureText ? m_options.obscuringCharacter : m_shown[i]));
    }
    return ink;
}

void PinCodeFields::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = Styles::font(m_options.fontSize, m_options.fontWeight);
    const int active = activeBox();
    for (int i = 0; i < m_options.length; ++i) {
        const QRectF box = boxRect(i);
        const bool on = i == active;
        const double borderWidth = on ? m_options.activeBorderWidth : m_options.borderWidth;
        const QRectF frame = box.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
        painter.strokePath(roundedPath(frame, Corners::all(m_options.radius)), QPen(on ? m_options.activeBorderColor : m_options.borderColor, borderWidth));
        if (m_shown[i].isEmpty())
            continue;
        const double scale = m_grow[i]->state() == QAbstractAnimation::Running ? m_grow[i]->currentValue().toDouble() : 1.0;
        painter.save();
        painter.translate(box.center());
        painter.scale(scale, scale);
        painter.setFont(font);
        painter.setPen(m_options.textColor);
        painter.drawText(QRectF(-box.width() / 2, -box.height() / 2, box.width(), box.height()), Qt::AlignCenter,
            m_options.obscureText ? m_options.obscuringCharacter : m_shown[i]);
        painter.restore();
    }
}

// The editor lies over the boxes, where readers and magnifiers look for it.
void PinCodeFields::resizeEvent(QResizeEvent*)
{
    m_editor->setGeometry(boxRect(0).united(boxRect(m_options.length - 1)));
}

// A tap on the boxes gives the hidden editor the focus again and asks for
// the keyboard, even when it had kept the focus.
void PinCodeFields::onFocus()
{
    if (m_editor->hasFocus())
        m_editor->clearFocus();
    m_editor->setFocus(Qt::MouseFocusReason);
    QGuiApplication::inputMethod()->show();
}

void PinCodeFields::mousePressEvent(QMouseEvent*)
{
    onFocus();
}

bool PinCodeFields::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}
