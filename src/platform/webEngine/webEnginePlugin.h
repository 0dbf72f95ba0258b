#pragma once

#include "platform/webEngineView.h"

// Qt WebEngine for the payment pages, in a library of its own: the program
// loads it when the first web payment page opens, so that no other screen
// pays for the engine.
class WebEnginePlugin : public QObject, public WebEngineFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebEngineFactory_iid)
    Q_INTERFACES(WebEngineFactory)
public:
    void prepare() override;
    std::unique_ptr<WebEngineView> create(WebEngineView::Hooks hooks) override;
};
