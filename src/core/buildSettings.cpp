/*
 * Builds the settings from the compiled-in KelvaroConfig strings and keeps one process-wide copy
 * of them. reset overwrites that copy with a fresh compiled set, which undoes any run-time edits.
 */
#include "core/buildSettings.h"

#include "kelvaroConfig.h"

BuildSettings BuildSettings::compiled()
{
    BuildSettings s;
    s.apiHost = QString::fromUtf8(KelvaroConfig::apiHost);
    s.signalrUrl = QString::fromUtf8(KelvaroConfig::signalrUrl);
    s.localServiceUrl = QString::fromUtf8(KelvaroConfig::localServiceUrl);
    s.updateHost = QString::fromUtf8(KelvaroConfig::updateHost);
    s.sellerRegisterNo = QString::fromUtf8(KelvaroConfig::sellerRegisterNo);
    s.surpriseImageUrl = QString::fromUtf8(KelvaroConfig::surpriseImageUrl);
    s.accessWord = QString::fromUtf8(KelvaroConfig::accessWord);
    // The configured key writes line breaks as the two characters backslash and n. They are turned
    // into real newlines here so the key reads as multi-line text.
    s.updatePublicKey = QString::fromUtf8(KelvaroConfig::updatePublicKey).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    s.merchantInfoHost = QString::fromUtf8(KelvaroConfig::merchantInfoHost);
    s.passPayLinkHost = QString::fromUtf8(KelvaroConfig::passPayLinkHost);
    s.webHost = QString::fromUtf8(KelvaroConfig::webHost);
    s.cardSuccessHost = QString::fromUtf8(KelvaroConfig::cardSuccessHost);
    s.extraCaFile = QString::fromUtf8(KelvaroConfig::extraCaFile);
    s.appVersion = QString::fromUtf8(KelvaroConfig::appVersion);
    return s;
}

BuildSettings& BuildSettings::instance()
{
    // Built once, on the first call, from the compiled values.
    static BuildSettings settings = compiled();
    return settings;
}

void BuildSettings::reset()
{
    instance() = compiled();
}
