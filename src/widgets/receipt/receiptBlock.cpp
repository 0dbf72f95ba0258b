/*
 * Builds the receipt block from a POS API record in the constructor. Bill type "1" gets
 * addCitizen's copy rows, the QR code and, on Windows, the registration button. Any other
 * non-empty bill type gets one centred organisation line. An unsuccessful record or an empty bill
 * type leaves an empty column. addCopyRow appends to the column layout that the constructor made.
 */
#include "widgets/receipt/receiptBlock.h"

#include "components/animatedButton.h"
#include "components/dialogs.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/qrCodeView.h"
#include "core/styles.h"
#include "platform/platform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

static constexpr Icon copyIcon = 0xe14d;

ReceiptBlock::ReceiptBlock(const MemberSalePosApi& record, std::function<void()> onEasyRegister, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ReceiptBlock"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The layout is set before this return, so even an empty block has one.
    if (!record.success || record.billType.isEmpty())
        return;
    if (record.billType == QLatin1String("1")) {
        addCitizen(record, std::move(onEasyRegister));
        return;
    }
    auto* line = new MyText(organisationText(record), TextStyle { .size = 16, .color = Styles::cream, .alignment = Qt::AlignCenter });
    line->setObjectName(QStringLiteral("organisation"));
    line->setFixedWidth(200);
    // Centred in the column, the line is asked no height for its width: it
    // keeps the height of all its wrapped lines.
    line->setMinimumHeight(line->heightForWidth(line->width()));
    column->addWidget(line, 0, Qt::AlignHCenter);
}

QString ReceiptBlock::organisationText(const MemberSalePosApi& record)
{
    // The amount text is parsed to a number and formatted again as money.
    return record.customerNo + QStringLiteral(" дугаартай ") + record.customerName + QStringLiteral(" танд\n")
        + ExtendedDouble::toMoney(ExtendedString::toDouble(record.amount)) + QStringLiteral("₮ и-баримт бүртгэгдлээ");
}

void ReceiptBlock::addCitizen(const MemberSalePosApi& record, std::function<void()> onEasyRegister)
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    addCopyRow(QStringLiteral("copyAmount"), QStringLiteral("Бүртгүүлэх дүн: ") + record.amount + QStringLiteral("₮"), record.amount, record.amount, 800);
    // The lottery number is shown as given but copied with all whitespace removed; the amount is
    // copied unchanged.
    addCopyRow(QStringLiteral("copyLottery"), QStringLiteral("Сугалааны дугаар: ") + record.lottery, record.lottery, QString(record.lottery).remove(blanks), 900);
    // The static cast relies on the constructor having set a QVBoxLayout as this widget's layout.
    auto* column = static_cast<QVBoxLayout*>(layout());
    auto* qr = new QrCodeView(record.qrData, 200);
    qr->setObjectName(QStringLiteral("receiptQr"));
    column->addWidget(qr, 0, Qt::AlignHCenter);
    if (Platform::current() == PlatformKind::windows)
        column->addWidget(new AnimatedButton(std::move(onEasyRegister)), 0, Qt::AlignHCenter);
}

void ReceiptBlock::addCopyRow(const QString& name, const QString& label, const QString& shown, const QString& copied, int closeAfterMs)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    // Stretches on both sides centre the label and the icon in the row.
    row->addStretch(1);
    auto* text = new MyText(label, TextStyle { .weight = 500, .size = 16, .color = Qt::white });
    row->addWidget(text);
    auto* copy = new MyIconButton(copyIcon, IconButtonLook { .backgroundColor = Qt::transparent, .iconColor = Styles::cream, .iconSize = 18,
        .onTap = [shown, copied, closeAfterMs] {
            // Copies the text, then shows a note naming the shown text that closes itself after
            // closeAfterMs: 800 for the amount, 900 for the lottery number.
            QGuiApplication::clipboard()->setText(copied);
            QCoro::Task<void> note = showLoadingDialog(shown + QStringLiteral(" хуулагдлаа"), LoadingType::none, true, true,
                std::chrono::milliseconds(closeAfterMs));
            // The note's task is not awaited, so the tap handler returns at once.
            Q_UNUSED(note);
        },
        .padding = QMargins(4, 4, 4, 4) });
    copy->setObjectName(name);
    copy->setAccessibleName(QStringLiteral("Хуулах: ") + label);
    row->addWidget(copy);
    row->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}
