#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QWidget;

// The web engine's side of a payment page, made by the engine library that
// the program loads when the first such page opens. Only Qt types cross it,
// so that the library needs none of the program's code.
class WebEngineView
{
public:
    struct Hooks
    {
        bool zoom = false;
        // True lets the main frame go to the address.
        std::function<bool(const QUrl& address)> accept;
        std::function<void(const QString& message)> print;
        std::function<void(bool ok)> loadFinished;
    };

    virtual ~WebEngineView() = default;
    virtual QWidget* widget() = 0;
    virtual void load(const QUrl& address) = 0;
    virtual void runScript(const QString& source) = 0;
};

// The library's entry: it readies the engine once, before any engine object
// exists (the OpenGL context the engine shares), then
// makes the views.
class WebEngineFactory
{
public:
    virtual ~WebEngineFactory() = default;
    virtual void prepare() = 0;
    virtual std::unique_ptr<WebEngineView> create(WebEngineView::Hooks hooks) = 0;
};

#define WebEngineFactory_iid "mn.kelvaro.WebEngineFactory/1"
Q_DECLARE_INTERFACE(WebEngineFactory, WebEngineFactory_iid)
