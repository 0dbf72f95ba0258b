#pragma once

#include <QObject>
#include <QString>

// What the splash shows while the session is restored. Emits changed once
// per operation.
class SplashProvider : public QObject
{
    Q_OBJECT
public:
    static SplashProvider& instance();

    bool isLoading = true;
    bool stopProgress = false;
    bool hideBottom = false;
    QString message;
    double logoSize = 0;
    double logoTop = 0;

    void init();
    void setMessage(const QString& text);
    void setStopProgress();
    void setData();
    void setIsLoading();

Q_SIGNALS:
    void changed();

private:
    SplashProvider();
};
