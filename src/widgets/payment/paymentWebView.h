#pragma once

#include "platform/webPage.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class MyText;

// What a payment page's address does.
enum class WebStep { load, block, launch, close, closeSuccess };

// The full page of a payment service's web page: the page app bar with a
// back button over the web view, which stays hidden behind a waiting text
// until its first load ends. Each address the page goes to is put to the
// page's rule while it is shown. One such page is open at a time.
class PaymentWebView : public QWidget
{
    Q_OBJECT
public:
    using Rule = std::function<WebStep(const QString& address)>;

    PaymentWebView(const QString& address, const QString& title, const QString& hint, WebPage::Options options, Rule rule,
        QWidget* parent = nullptr);
    ~PaymentWebView() override;

    WebPage* webPage() const { return m_page.get(); }
    // The waiting text, then the failure text of a first load that failed.
    MyText* notice() const { return m_notice; }

    // Runs after the page closes with "success".
    std::function<void()> onSuccess;

private:
    bool navigate(const QString& address);
    void firstLoadFinished(bool ok);
    void finish(std::optional<QString> value);

    static QPointer<PaymentWebView>& openPage();

    std::unique_ptr<WebPage> m_page;
    Rule m_rule;
    MyText* m_notice;
    bool m_loaded = false;
    bool m_closed = false;
};
