#pragma once

#include <QString>

// The build settings of the program. Tests may replace a value at run time;
// the program itself only reads them.
class BuildSettings
{
public:
    QString apiHost;
    QString signalrUrl;
    QString localServiceUrl;
    QString updateHost;
    QString sellerRegisterNo;
    QString surpriseImageUrl;
    QString accessWord;
    QString updatePublicKey;
    QString merchantInfoHost;
    QString passPayLinkHost;
    QString webHost;
    QString cardSuccessHost;
    QString extraCaFile;
    QString appVersion;

    static BuildSettings& instance();
    // Restores the compiled values.
    static void reset();

private:
    static BuildSettings compiled();
};
