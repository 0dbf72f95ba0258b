/*
 * Builds the bar from three child panes: a leading slot, a centre column holding the title and an
 * optional hint, and a row of actions. The panes are placed by hand in place(), not by a layout on
 * the bar. place runs on every resize and whenever the centre or the actions ask for layout, so
 * the title stays centred as texts and actions change. With a title key, the title is bound to the
 * current language.
 */
#include "components/pageAppBar.h"

#include "components/barTitle.h"
#include "components/myBackButton.h"
#include "components/myText.h"
#include "localizations/lang.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

PageAppBar::PageAppBar(const QString& title, PageAppBarOptions options, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PageAppBar"));
    setFixedHeight(56);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_leading = new QWidget(this);
    m_leading->setObjectName(QStringLiteral("leading"));
    auto* leading = new QHBoxLayout(m_leading);
    leading->setContentsMargins(0, 0, 0, 0);
    // Without a back button, the 18 px leading slot is only a margin.
    m_leading->setFixedWidth(options.showBackButton ? 56 : 18);
    if (options.showBackButton)
        leading->addWidget(options.backButton ? options.backButton : new MyBackButton);

    m_centre = new QWidget(this);
    // The centre column never takes clicks, so the title area stays inert.
    m_centre->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* centre = new QVBoxLayout(m_centre);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);
    // The stretches above and below centre the title and the hint vertically.
    centre->addStretch();
    const bool hinted = !options.hint.isEmpty();
    // With a hint, the title keeps to one line with wider spacing. Without a hint, it may wrap to
    // two lines.
    m_title = new MyText(title, TextStyle {.weight = 500, .size = 16, .color = Styles::cream, .letterSpacing = hinted ? 0.6 : 0.4,
        .alignment = Qt::AlignHCenter, .maxLines = hinted ? 1 : 2});
    m_title->setObjectName(QStringLiteral("title"));
    centre->addWidget(m_title);
    if (hinted) {
        m_hint = new MyText(options.hint, TextStyle {.weight = 300, .size = 10, .color = Styles::cream, .alignment = Qt::AlignHCenter, .maxLines = 1});
        m_hint->setObjectName(QStringLiteral("hint"));
        centre->addWidget(m_hint);
    }
    centre->addStretch();

    m_actions = new QWidget(this);
    auto* actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(0);
    for (QWidget* action : std::as_const(options.actions))
        actions->addWidget(action);
    // An action shown, hidden or retitled, or a new title, asks for room
    // again.
    m_actions->installEventFilter(this);
    m_centre->installEventFilter(this);
    if (!options.titleKey.isEmpty())
        Lang::bind(this, [this, key = options.titleKey] { m_title->setText(Lang::get(key)); });
}

void PageAppBar::setHint(const QString& hint)
{
    // A bar made without a hint has no hint view, so this call does nothing.
    if (m_hint)
        m_hint->setText(hint);
}

bool PageAppBar::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_actions || watched == m_centre) && event->type() == QEvent::LayoutRequest)
        place();
    return QWidget::eventFilter(watched, event);
}

void PageAppBar::resizeEvent(QResizeEvent*)
{
    place();
}

// The actions take the width their texts need; the title is centred on the
// whole bar where it can be, kept 16 px clear of both ends.
void PageAppBar::place()
{
    // The leading slot keeps the width set in the constructor and takes the full height.
    m_leading->setGeometry(0, 0, m_leading->width(), height());
    const int actionsWidth = m_actions->sizeHint().width();
    // The actions sit flush right at the width they hint.
    m_actions->setGeometry(width() - actionsWidth, 0, actionsWidth, height());
    // The title's room stops 16 px short of the leading slot and of the actions. For example, a
    // back button and actions 96 wide leave 72 on the left and 112 on the right.
    m_centre->setGeometry(barTitleRect(rect(), m_leading->width() + 16, actionsWidth + 16, m_centre->sizeHint().width()));
}

void PageAppBar::paintEvent(QPaintEvent*)
{
    // The whole bar is filled dark on every paint.
    QPainter(this).fillRect(rect(), Styles::dark);
}
