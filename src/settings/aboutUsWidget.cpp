/*
 * Shows an app bar with an empty title above a borderless scroll area that follows the finger. The
 * constructor never fills the area itself; it hands rebuild to Lang::bind. Each rebuild builds a
 * fresh white column of text sections and swaps it in for the old one.
 */
#include "settings/aboutUsWidget.h"

#include "components/fingerScroll.h"
#include "components/pageAppBar.h"
#include "components/textSectionView.h"
#include "core/spacing.h"
#include "core/utils.h"
#include "localizations/lang.h"

#include <QScrollArea>
#include <QVBoxLayout>

AboutUsWidget::AboutUsWidget(QWidget* parent)
    : QWidget(parent)
    , m_scroll(new QScrollArea)
{
    setObjectName(QStringLiteral("AboutUsWidget"));
    setAccessibleName(Lang::get(QStringLiteral("about_us")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // An empty title.
    column->addWidget(new PageAppBar(QString()));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    followFinger(m_scroll);
    column->addWidget(m_scroll, 1);
    Lang::bind(this, [this] { rebuild(); });
}

void AboutUsWidget::rebuild()
{
    auto* content = new QWidget;
    Styles::setGround(content, Qt::white);
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(int(flex2), int(flex2), int(flex2), int(flex2));
    list->setSpacing(int(flex2));
    const TextStyle titleStyle {.weight = 500, .size = flex2, .color = Styles::muted};
    // Only "en" selects the English list; any other language value gets the Mongolian one.
    for (const AboutUs& section : Utils::language == QLatin1String("en") ? aboutUsEn() : aboutUsMn())
        list->addWidget(new TextSectionView(section, titleStyle, flexH));
    list->addStretch();
    // takeWidget gives up the scroll area's ownership of the old content. It must be deleted here
    // or it would leak, and deleteLater defers that to the event loop.
    if (QWidget* old = m_scroll->takeWidget())
        old->deleteLater();
    m_scroll->setWidget(content);
}
