/*
 * Builds a bottom sheet with a titled app bar, one text field with a clear button and a save
 * button, plus the coroutine that shows it. The save button is active only while the field has
 * text. Pressing it closes the sheet's route with the current text, which the awaited
 * showBottomSheet hands back.
 */
#include "components/textFieldModal.h"

#include "components/button.h"
#include "components/modalAppBar.h"
#include "components/navigator.h"
#include "components/nextButton.h"
#include "localizations/lang.h"

#include <QTimer>
#include <QVBoxLayout>

static Button* clearTextButton()
{
    ButtonOptions o;
    o.backgroundColor = Qt::transparent;
    o.key = QStringLiteral("clear");
    o.leadingIcon = Icons::clear;
    o.leadingIconColor = Styles::mutedOnDark;
    o.leadingIconSize = 20;
    return new Button(nullptr, o);
}

TextFieldSheet::TextFieldSheet(const QString& hint, KeyboardType keyboardType, const QString& title, const TextFieldModalOptions& options,
    QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(modalAppBar(title, options.subTitle));

    Button* clear = clearTextButton();
    MyTextFieldOptions o;
    o.capitalization = options.capitalization;
    // The sheet is dark.
    o.fontColor = Styles::cream;
    o.hintText = hint;
    o.validator = options.validator;
    o.inputMask = options.inputMask;
    o.key = title;
    o.keyboardType = keyboardType;
    o.suffixIcon = clear;
    o.onChanged = [this](const QString& text) { textChanged(text); };
    m_field = new MyTextField(o);
    m_field->setText(options.text);
    auto* fieldBox = new QVBoxLayout;
    fieldBox->setContentsMargins(16, 8, 16, 24);
    fieldBox->addWidget(m_field);
    column->addLayout(fieldBox);

    NextButtonLook look;
    // Starts active only when options.text is non-empty; after that, textChanged tracks each edit.
    look.isActive = !options.text.isEmpty();
    look.trailingIconColor = Qt::transparent;
    look.titleKey = QStringLiteral("save");
    look.upperCase = true;
    m_save = new NextButton([this] {
        // closeRouteOf completes the route that holds this sheet with the field's current text.
        if (Navigator* navigator = Utils::navigatorKey())
            navigator->closeRouteOf(this, m_field->text());
    },
        QString(), look);
    m_save->setObjectName(QStringLiteral("save"));
    auto* saveBox = new QVBoxLayout;
    saveBox->setContentsMargins(16, 16, 16, 16);
    saveBox->addWidget(m_save);
    column->addLayout(saveBox);

    clear->setOnTap([this] {
        m_field->setText(QString());
        // Calls textChanged itself, so save goes inactive along with the cleared text.
        textChanged(QString());
    });
}

void TextFieldSheet::textChanged(const QString& text)
{
    m_save->setActive(!text.isEmpty());
}

QCoro::Task<std::optional<QString>> textFieldModal(QString hint, KeyboardType keyboardType, QString title, TextFieldModalOptions options)
{
    Navigator* navigator = Utils::navigatorKey();
    // With no navigator, the task completes at once with no value and no sheet is built.
    if (!navigator)
        co_return std::nullopt;
    auto* sheet = new TextFieldSheet(hint, keyboardType, title, options);
    // Queued instead of immediate, so it runs once control returns to the event loop; it is
    // skipped if the editor is destroyed first.
    QTimer::singleShot(0, sheet->field()->editor(), qOverload<>(&QWidget::setFocus));
    co_return co_await navigator->showBottomSheet(sheet, Navigator::SheetOptions {.dismissible = true, .background = Styles::dark});
}
