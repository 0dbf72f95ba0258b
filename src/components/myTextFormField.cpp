#include "components/myTextFormField.h"

#include "components/myText.h"

#include <QVBoxLayout>

static MyTextFieldOptions formFieldOptions(const MyTextFormFieldOptions& options)
{
    MyTextFieldOptions o;
    o.fontColor = options.fontColor;
    o.hintText = options.hintText;
    o.key = options.key;
    o.keyboardType = options.keyboardType;
    o.labelText = options.labelText;
    o.onEditingComplete = options.onEditingComplete;
    o.secureTxt = options.secureTxt;
    o.suffixIcon = options.suffixIcon;
    return o;
}

MyTextFormField::MyTextFormField(MyTextFormFieldOptions options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_field(new MyTextField(formFieldOptions(m_options)))
    , m_error(new MyText(QString(), TextStyle {.size = 12, .color = QColor(0xD3, 0x2F, 0x2F)}))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_field);
    m_error->setObjectName(QStringLiteral("error"));
    m_error->setContentsMargins(16, 0, 16, 0);
    m_error->hide();
    column->addWidget(m_error);
    m_field->setText(m_options.text);
}

bool MyTextFormField::validate()
{
    const QString error = m_options.validator ? m_options.validator(m_field->text()) : QString();
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    return error.isEmpty();
}

QString MyTextFormField::errorText() const
{
    return m_error->text();
}
