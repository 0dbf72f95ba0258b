/*
 * Builds the terms page: an app bar over a scrollable list of text sections picked by the current
 * language. In first-run mode with a true flag, the list ends with an approval checkbox and a
 * continue button. The checkbox, the tappable label row and the build itself all pass through
 * setApproved, which keeps m_approved, the box and the button's look and tap action in step.
 * Continue calls openShell, which replaces the top route with whatever shellPage builds.
 */
#include "widgets/start/termAndConditionWidget.h"

#include "components/button.h"
#include "components/fingerScroll.h"
#include "components/inkTile.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "components/pageAppBar.h"
#include "components/textSectionView.h"
#include "core/spacing.h"
#include "core/utils.h"
#include "localizations/lang.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

static const QColor termsBackground = QColor::fromRgba(0xFFFAFAFA);

TermAndConditionWidget::TermAndConditionWidget(std::optional<QString> title, std::optional<bool> isFirst, QWidget* parent)
    : QWidget(parent)
    , m_sections(Utils::language == QLatin1String("en") ? termEn() : termMn())
{
    setObjectName(QStringLiteral("TermAndConditionWidget"));
    setAccessibleName(Lang::get(QStringLiteral("term_and_condition")));
    // firstRun is true whenever isFirst holds any value, false included, so the back button is
    // hidden either way; the approval part is added only when the value is true.
    const bool firstRun = isFirst.has_value();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PageAppBar(title.value_or(QString()), PageAppBarOptions {.showBackButton = !firstRun}));
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    QPalette background = content->palette();
    background.setColor(QPalette::Window, termsBackground);
    content->setPalette(background);
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(int(flex), 0, int(flex), int(flex));
    list->setSpacing(0);
    const TextStyle titleStyle {.weight = 600, .size = 15, .color = Styles::muted};
    for (const TermAndCondition& section : std::as_const(m_sections)) {
        // The content has no top margin, so this spacing also sets the gap above the first
        // section.
        list->addSpacing(int(flex));
        list->addWidget(new TextSectionView(section, titleStyle, flexH));
    }
    if (firstRun && *isFirst)
        list->addWidget(approval());
    // When the sections are shorter than the viewport, the stretch keeps them at the top.
    list->addStretch();
    scroll->setWidget(content);
    followFinger(scroll);
    column->addWidget(scroll, 1);
}

QWidget* TermAndConditionWidget::approval()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, int(flex), 0, 0);
    column->setSpacing(0);
    auto* line = new QHBoxLayout;
    m_box = new QCheckBox;
    m_box->setObjectName(QStringLiteral("terms_approve"));
    m_box->setAccessibleName(Lang::get(QStringLiteral("terms_approve")));
    m_box->setStyleSheet(QStringLiteral("QCheckBox::indicator:checked { background: %1; border: 1px solid %1; }").arg(Styles::accent.name()));
    connect(m_box, &QCheckBox::toggled, this, &TermAndConditionWidget::setApproved);
    line->addWidget(m_box);
    auto* row = new InkTile;
    row->setObjectName(QStringLiteral("approveRow"));
    auto* label = new QHBoxLayout(row);
    label->setContentsMargins(0, 0, 0, 0);
    label->addWidget(new MyText(Lang::get(QStringLiteral("terms_approve")), TextStyle {.weight = 400, .size = 14, .color = Styles::dark}));
    // A tap on the label flips the approval; setApproved then checks or unchecks the box to match.
    row->setOnTap([this] { setApproved(!m_approved); });
    line->addWidget(row, 1);
    column->addLayout(line);
    ButtonOptions o;
    o.backgroundColor = Styles::accent;
    o.fontColor = Qt::white;
    o.borderRadius = flex;
    o.mainAxisAlignment = MainAxisAlignment::center;
    o.mainAxisSize = MainAxisSize::max;
    o.titleKey = QStringLiteral("continue");
    m_continue = new Button(nullptr, o);
    m_continue->setFixedHeight(48);
    auto* buttonBox = new QVBoxLayout;
    buttonBox->setContentsMargins(int(flex), int(flex), int(flex), int(flex));
    buttonBox->addWidget(m_continue);
    column->addLayout(buttonBox);
    // Runs after m_continue exists, so the button starts disabled and faded, with no tap action.
    setApproved(false);
    return box;
}

void TermAndConditionWidget::openShell()
{
    Navigator* navigator = Utils::navigatorKey();
    // Nothing happens when no navigator is registered or shellPage was never installed.
    if (navigator && shellPage)
        navigator->pushReplacement(shellPage());
}

void TermAndConditionWidget::setApproved(bool approved)
{
    m_approved = approved;
    // Setting the box only when it differs keeps its toggled signal from calling setApproved
    // again.
    if (m_box && m_box->isChecked() != approved)
        m_box->setChecked(approved);
    // Outside first-run mode, and before approval() has built the button, only the flag and the
    // box are updated.
    if (!m_continue)
        return;
    m_continue->setEnabled(approved);
    // The faded fill of a button at rest takes dark ink, which reads on it.
    m_continue->setFill(approved ? Styles::accent : Styles::withOpacity(Styles::accent, 0.38));
    m_continue->setFontColor(approved ? QColor(Qt::white) : Styles::dark);
    // When not approved, an empty function leaves the button with no tap action.
    m_continue->setOnTap(approved ? std::function<void()>(&TermAndConditionWidget::openShell) : std::function<void()>());
}
