/*
 * Web pages that only record loads, plus a holder whose factory makes every new page one and lists
 * it.
 */
#include "fakes/recordingWebPage.h"

#include <QWidget>

RecordingWebPage::RecordingWebPage(Options options)
    : options(options)
    , m_widget(new QWidget)
{
    m_widget->setObjectName(QStringLiteral("webView"));
}

RecordingWebPage::~RecordingWebPage()
{
    // If the widget is already gone, data() is null and delete does nothing.
    delete m_widget.data();
}

void RecordingWebPage::load(const QString& address)
{
    loaded.append(address);
}

RecordingWebPages::RecordingWebPages()
{
    WebPage::setFactory([this](WebPage::Options options) {
        auto page = std::make_unique<RecordingWebPage>(options);
        pages.append(page.get());
        return page;
    });
}

RecordingWebPages::~RecordingWebPages()
{
    WebPage::setFactory(nullptr);
}
