/*
 * Lets a member type an e-receipt code, enabling the register button only while the text is
 * exactly codeLength characters long. A clear icon sits in the field and is visible only while the
 * editor has focus, driven by the event filter. Registering sends the code through a loading
 * dialog; when a result comes back, it shows a success dialog and then routes home.
 */
#include "settings/ebarimtEasyRegister.h"

#include "components/dialogs.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/myTextField.h"
#include "components/navigator.h"
#include "components/nextButton.h"
#include "components/pageAppBar.h"
#include "core/utils.h"
#include "localizations/lang.h"
#include "providers/dataProvider.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

static const QString easyRegisterTitle = QStringLiteral("И баримт автомат бүртгэл");
static const QString ebarimtSite = QStringLiteral("https://ebarimt.mn");

// m_member is a value member, so it holds a copy of the provider's member taken at construction.
EbarimtEasyRegister::EbarimtEasyRegister(QWidget* parent)
    : QWidget(parent)
    , m_member(DataProvider::instance().member)
    , m_clear(new MyIconButton(Icons::clear, IconButtonLook { .backgroundColor = Qt::transparent, .key = QStringLiteral("clear"),
          .onTap = [this] { tapClear(); }, .padding = QMargins(4, 4, 4, 4) }))
{
    setObjectName(QStringLiteral("EbarimtEasyRegister"));
    setAccessibleName(easyRegisterTitle);
    Styles::setGround(this, Qt::white);
    m_clear->setAccessibleName(Lang::get(QStringLiteral("clear")));
    // Hidden until the editor gains focus; see eventFilter.
    m_clear->hide();
    m_field = new MyTextField(MyTextFieldOptions { .border = FieldBorder { .kind = FieldBorder::Kind::underline },
        .enabledBorder = FieldBorder { FieldBorder::Kind::underline, Styles::accent, 1, Corners::all(0) },
        .hintText = Lang::get(QStringLiteral("ebarimt")),
        .key = QStringLiteral("code"),
        .keyboardType = KeyboardType::number,
        .labelText = QStringLiteral("И баримт бүртгүүлэх дугаар"),
        .suffixIcon = m_clear });
    // The length cap means the text can never pass 8 characters, so onEdited's equality test is
    // the only gate.
    m_field->editor()->setMaxLength(codeLength);
    // The text is set before the connect below, so the stored code never runs onEdited. The button
    // therefore stays inactive, even for a stored 8-character code, until the user edits.
    m_field->setText(m_member.ebarimtCode);
    connect(m_field->editor(), &QLineEdit::textChanged, this, &EbarimtEasyRegister::onEdited);
    m_field->editor()->installEventFilter(this);
    m_register = new NextButton([this] { tapRegister(); }, QStringLiteral("БҮРТГЭХ"), NextButtonLook { .fontColor = Styles::muted, .isActive = false });
    m_register->setObjectName(QStringLiteral("register"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageAppBar(easyRegisterTitle));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(24, 24, 24, 24);
    body->setSpacing(24);
    body->addWidget(m_field);
    body->addWidget(m_register);
    auto* help = new MyText(QStringLiteral("Хэрэглэгч таны ebarimt-д бүртгэлтэй 8 орон бүхий иргэний код бөгөөд ebarimt аппликэйшин болон ")
            + ebarimtSite + QStringLiteral(" веб хуудасаас харах боломжтой."),
        TextStyle { .weight = 300, .size = 12, .color = Styles::muted, .alignment = Qt::AlignCenter });
    help->setObjectName(QStringLiteral("help"));
    // 50 px in from the screen's sides, wrapping with the height it needs.
    auto* helpRow = new QVBoxLayout;
    // Subtracting the body's 24 px margin leaves 26 px, so the two add up to 50 px on each side.
    helpRow->setContentsMargins(50 - body->contentsMargins().left(), 0, 50 - body->contentsMargins().right(), 0);
    helpRow->addWidget(help);
    body->addLayout(helpRow);
    body->addStretch(1);
    layout->addLayout(body, 1);
}

void EbarimtEasyRegister::onEdited(const QString& text)
{
    // For example, 7 characters give false and 8 give true; only the length is checked here, not
    // the characters.
    m_registerEnabled = text.size() == codeLength;
    m_register->setActive(m_registerEnabled);
}

void EbarimtEasyRegister::tapClear()
{
    // The first tap on a non-empty field clears it and keeps focus. A tap on an empty field drops
    // focus, which through eventFilter hides the icon.
    if (m_field->text().isEmpty())
        m_field->editor()->clearFocus();
    else
        m_field->editor()->clear();
}

bool EbarimtEasyRegister::eventFilter(QObject* watched, QEvent* event)
{
    // Only the editor's focus events count: FocusIn shows the icon and FocusOut hides it.
    if (watched == m_field->editor() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_clear->setVisible(event->type() == QEvent::FocusIn);
    // Always passes the event on, so the editor still handles its focus change.
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<void> EbarimtEasyRegister::tapRegister()
{
    if (!m_registerEnabled)
        co_return;
    // The widget can be destroyed while a co_await is pending; self turns null when that happens
    // and is checked after each wait.
    QPointer<EbarimtEasyRegister> self(this);
    const QString code = m_field->text();
    // The lambda captures only the copied code, not this, so the request never touches the widget.
    std::function<QCoro::Task<MyResult>()> request = [code] { return Member::ebarimtGetProfile(code); };
    const std::optional<MyResult> registered = co_await showLoadingWithRequest(request);
    // Stops when the page is gone, or when the loading call yields no result.
    if (!self || !registered)
        co_return;
    co_await showInfoDialog(QStringLiteral("Амжилттай"), code + QStringLiteral(" хэрэглэгчийг и-баримтийн автомат бүртгэлд амжилттай бүртгэгдлээ."));
    Utils::routeHome();
}
