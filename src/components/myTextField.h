#pragma once

#include "components/myText.h"
#include "core/styles.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QValidator;

enum class KeyboardType { text, number, phone, email, multiline, visiblePassword };
enum class TextCapitalization { none, sentences, words, characters };
enum class FloatingLabelBehavior { never, automatic, always };

// The frame of a field.
struct FieldBorder
{
    enum class Kind { outline, underline, none };
    Kind kind = Kind::outline;
    QColor color = Qt::black;
    double width = 1;
    Corners corners = Corners::all(4);
};

struct MyTextFieldOptions
{
    FieldBorder border {};
    TextCapitalization capitalization = TextCapitalization::sentences;
    QMargins contentPadding {16, 10, 16, 10};
    bool enabled = true;
    // The frame while the field has the focus.
    FieldBorder enabledBorder {FieldBorder::Kind::outline, Styles::accent, 1, Corners::all(4)};
    QColor fillColor = Qt::white;
    bool filled = false;
    FloatingLabelBehavior floatingLabelBehavior = FloatingLabelBehavior::automatic;
    QColor fontColor = Styles::muted;
    int fontWeight = 300;
    QString hintText {};
    // Readers hear the shown hint as the value while the field is empty:
    // the hint is the value in effect.
    bool hintIsValue = false;
    // An input filter or mask; the field does not own the validator.
    QValidator* validator = nullptr;
    QString inputMask {};
    QString key {};
    KeyboardType keyboardType = KeyboardType::text;
    double labelFontSize = 16;
    QString labelText {};
    int maxLines = 1;
    std::function<void(const QString&)> onChanged {};
    std::function<void()> onEditingComplete {};
    std::function<void()> onTap {};
    QWidget* prefixIcon = nullptr;
    bool secureTxt = false;
    QWidget* suffixIcon = nullptr;
    Qt::Alignment textAlign = Qt::AlignLeading;
};

// The text field on which every field of the program is built: the editor
// holds the text and the focus; the frame, label and hint are drawn round it.
class MyTextField : public QWidget
{
    Q_OBJECT
public:
    explicit MyTextField(MyTextFieldOptions options = {}, QWidget* parent = nullptr);

    QLineEdit* editor() const { return m_editor; }
    QString text() const { return m_editor->text(); }
    void setText(const QString& text) { m_editor->setText(text); }
    const MyTextFieldOptions& options() const { return m_options; }
    bool labelFloats() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restyle();
    TextStyle textStyle(double size, const QColor& color) const;

    MyTextFieldOptions m_options;
    QLineEdit* m_editor;
};
