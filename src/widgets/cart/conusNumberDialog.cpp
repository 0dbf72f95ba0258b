/*
 * Asks on the desktop for the number of the table cone. The keypad's keys edit a two-place
 * MaskedNumber; after each key the display shows its text and the done key is enabled once a digit
 * is typed. Done checks the typed digits against the branch's cone range: a number in range
 * becomes Utils::tableNo and closes the dialog with "success", any other shows an error and leaves
 * it open. ConusPicture paints the cone image behind the number label it was given.
 */
#include "widgets/cart/conusNumberDialog.h"

#include "components/dialogs.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "core/appValues.h"
#include "localizations/lang.h"

#include <QPainter>
#include <QPointer>

// The cone picture on a light area, the number drawn over it.
class ConusPicture : public QWidget
{
public:
    explicit ConusPicture(MyText* number)
        : m_number(number)
        , m_image(QStringLiteral(":/assets/images/conus.jpg"))
    {
        // The label sits 78 pixels above the bottom of this fixed 250-pixel height, over the lower
        // part of the picture.
        setFixedHeight(250);
        // The picture takes ownership of the label so it can place it in resizeEvent.
        number->setParent(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xF5, 0xF5, 0xF5));
        // With no image only the light background is painted.
        if (m_image.isNull())
            return;
        // Scaled to 200 pixels wide on every paint and centred both ways.
        const QImage scaled = m_image.scaledToWidth(200, Qt::SmoothTransformation);
        painter.drawImage(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    }

    void resizeEvent(QResizeEvent*) override
    {
        const QSize size = m_number->sizeHint();
        // Spans the full width so the label's own centring places the digits.
        m_number->setGeometry(0, height() - 78 - size.height(), width(), size.height());
    }

private:
    MyText* m_number;
    QImage m_image;
};

ConusNumberDialog::ConusNumberDialog(Branch branch, QWidget* parent)
    : KeypadDialog(500, QStringLiteral("cancel"), parent)
    , m_branch(std::move(branch))
    , m_number(QChar(0x00B7), 2)
    , m_display(new MyText(QString(), TextStyle {.weight = 500, .size = 34, .color = Qt::white, .alignment = Qt::AlignHCenter}))
{
    setObjectName(QStringLiteral("ConusNumberDialog"));
    m_display->setObjectName(QStringLiteral("number"));
    addView(new MyText(Lang::get(QStringLiteral("conus_number_hint")),
        TextStyle {.weight = 500, .size = 20, .color = Styles::cream, .alignment = Qt::AlignHCenter}));
    addView(new ConusPicture(m_display));
    setKeys(digitKeys, NumberKeys::Grid {.width = 220, .columns = 3, .fontSize = 24});
    redraw();
}

QCoro::Task<std::optional<QString>> ConusNumberDialog::open(Branch branch)
{
    Navigator* navigator = Utils::navigatorKey();
    if (!navigator)
        co_return std::nullopt;
    // Not closed by a tap outside; with no navigator it completes with nothing.
    co_return co_await navigator->showDialog(new ConusNumberDialog(std::move(branch)), false, Navigator::BackKey::closes);
}

void ConusNumberDialog::tapKey(const QString& label)
{
    m_number.tap(label);
    redraw();
}

void ConusNumberDialog::backspace()
{
    m_number.backspace();
    redraw();
}

void ConusNumberDialog::redraw()
{
    m_display->setText(m_number.text());
    setDoneEnabled(m_number.typedLength() > 0);
}

bool ConusNumberDialog::inRange() const
{
    bool read = false;
    // Empty or unreadable digits fail to parse and give false.
    const qint64 number = m_number.typed().toLongLong(&read);
    // Both range ends must be present and the test is inclusive: with range 1 to 40, "07" reads as
    // 7 and passes, "41" fails.
    return read && m_branch.conusStartNo && m_branch.conusEndNo && *m_branch.conusStartNo <= number && number <= *m_branch.conusEndNo;
}

QCoro::Task<void> ConusNumberDialog::tapDone()
{
    if (inRange()) {
        Utils::tableNo = m_number.typed();
        close(QStringLiteral("success"));
        co_return;
    }
    // The dialog stays open with its digits kept for another try.
    co_await showInfoDialog(QString(), Lang::get(QStringLiteral("number_you_entered_is_incorrect")));
}
