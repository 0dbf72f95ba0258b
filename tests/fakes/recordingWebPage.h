#pragma once

#include "platform/webPage.h"

#include <QList>
#include <QPointer>
#include <QStringList>

// A web page that loads nothing: it records what it is asked to load and
// lets a test play the page's part (go to an address, end a load, post to
// "Print").
class RecordingWebPage : public WebPage
{
    Q_OBJECT
public:
    explicit RecordingWebPage(Options options);
    ~RecordingWebPage() override;

    QWidget* widget() override { return m_widget; }
    void load(const QString& address) override;
    void runScript(const QString& source) override { scripts.append(source); }

    // What the navigation rule says of address.
    bool navigate(const QString& address) { return allows(address); }
    void finishLoad(bool ok) { Q_EMIT loadFinished(ok); }
    void post(const QString& message) { reportPrint(message); }

    const Options options;
    QStringList loaded;
    QStringList scripts;

private:
    QPointer<QWidget> m_widget;
};

// Makes every new web page a recording one while it lives.
class RecordingWebPages
{
public:
    RecordingWebPages();
    ~RecordingWebPages();

    RecordingWebPage* last() const { return pages.isEmpty() ? nullptr : pages.last().data(); }

    QList<QPointer<RecordingWebPage>> pages;
};
