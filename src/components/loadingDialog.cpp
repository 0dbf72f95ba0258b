/*
 * Draws the shared loading dialog from Loading's state: an icon box that stacks a vector animation
 * over an error or warning icon, then a message, then a close button. Every instance adds itself
 * to a static list when constructed and removes itself when destroyed, and openDialogs filters
 * that list by what the navigator still shows. Each Loading::changed reruns redraw, which only
 * toggles visibility, text and margins on parts built once in the constructor.
 */
#include "components/loadingDialog.h"

#include "components/dialogButton.h"
#include "components/iconView.h"
#include "components/loading.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "components/navigator.h"
#include "components/vectorAnimation.h"
#include "core/screenSize.h"
#include "core/spacing.h"
#include "localizations/lang.h"

#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <QVBoxLayout>

// A function-local static built on the first call. Its QPointer entries turn null once a dialog is
// gone.
static QList<QPointer<LoadingDialog>>& loadingDialogsOpen()
{
    static QList<QPointer<LoadingDialog>> open;
    return open;
}

// The 62 x 62 dark box that holds the type's icon.
class LoadingIconBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(roundedPath(rect(), Corners::all(8)), Styles::dark);
    }
};

LoadingDialog::LoadingDialog(QWidget* parent)
    : QWidget(parent)
{
    loadingDialogsOpen().append(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_iconBox = new LoadingIconBox;
    m_iconBox->setFixedSize(62, 62);
    auto* stack = new QStackedLayout(m_iconBox);
    stack->setStackingMode(QStackedLayout::StackAll);
    m_animation = new VectorAnimation(QStringLiteral(":/assets/images/kelvaro_logo.svg"), QSize(62, 62));
    m_animation->setObjectName(QStringLiteral("loadingAnimation"));
    m_icon = new IconView(Icons::error, 30, Styles::accentOnDark);
    auto* iconHolder = new QWidget;
    auto* iconLayout = new QVBoxLayout(iconHolder);
    iconLayout->addWidget(m_icon, 0, Qt::AlignCenter);
    stack->addWidget(m_animation);
    stack->addWidget(iconHolder);
    column->addWidget(m_iconBox, 0, Qt::AlignHCenter);

    m_message = new MyText(QString(), TextStyle {.size = 16, .color = Styles::cream, .alignment = Qt::AlignHCenter});
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setContentsMargins(16, 0, 16, 0);
    column->addWidget(m_message);

    // The close button asks the navigator to close the route holding this dialog, passing "close".
    // Without a navigator it does nothing.
    m_close = new DialogButton([this] {
        if (Navigator* navigator = Utils::navigatorKey())
            navigator->closeRouteOf(this, QStringLiteral("close"));
    },
        QString(), DialogButtonLook {.fontColor = Styles::accentOnDark, .titleKey = QStringLiteral("close")});
    column->addWidget(m_close);

    connect(&Loading::instance(), &Loading::changed, this, &LoadingDialog::redraw);
    redraw();
}

LoadingDialog::~LoadingDialog()
{
    loadingDialogsOpen().removeAll(this);
}

QList<LoadingDialog*> LoadingDialog::openDialogs()
{
    QList<LoadingDialog*> list;
    for (const QPointer<LoadingDialog>& dialog : std::as_const(loadingDialogsOpen())) {
        // A dialog is listed only if it still exists and the navigator reports it open. The list
        // keeps the order of construction.
        if (dialog && Utils::navigatorKey() && Utils::navigatorKey()->isOpen(dialog))
            list.append(dialog);
    }
    return list;
}

void LoadingDialog::redraw()
{
    const LoadingData& data = Loading::instance().data();
    // Traced cases. Loading with no message shows only the animation in the box. Error with a
    // message shows the error icon, the message and the close button. None with a message hides
    // the box and gives the message a top margin of 16 instead.
    const LoadingType type = data.type.value_or(LoadingType::none);
    m_iconBox->setVisible(type != LoadingType::none);
    m_animation->setVisible(type == LoadingType::loading);
    m_icon->parentWidget()->setVisible(type == LoadingType::error || type == LoadingType::warning);
    m_icon->setIcon(type == LoadingType::warning ? Icons::warning : Icons::error);
    m_message->setVisible(!data.textIsEmpty());
    m_message->setText(data.message.value_or(QString()));
    m_message->setContentsMargins(16, type == LoadingType::none ? 16 : 0, 16, 8);
    // Every message box has a button that closes it.
    m_close->setVisible(data.showCloseButton || (type != LoadingType::loading && !data.textIsEmpty()));
    // Without a message the dialog is named by what it does.
    setAccessibleName(data.textIsEmpty() ? Lang::get(QStringLiteral("please_wait")) : QString());
    // The parts now visible change the height, so the layout is asked again before repainting.
    updateGeometry();
    update();
}

QSize LoadingDialog::sizeHint() const
{
    const double screen = getScreenWidth(Utils::navigatorKey());
    // The width is the screen width capped at 600: 1024 gives 600, and 390 gives 390. The height
    // follows from that width.
    const int w = int(screen > 600 ? 600 : screen);
    return {w, heightForWidth(w)};
}

void LoadingDialog::paintEvent(QPaintEvent*)
{
    // With no message the dark fill is skipped, leaving only the rounded icon box over whatever
    // lies behind.
    if (Loading::instance().data().textIsEmpty())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), Styles::dark);
}
