/*
 * Puts the program's global state back to a known start: a fresh temporary folder holding the
 * preference file, rebuilt build settings trusting the fake backend's CA, every outward host
 * pointed at a closed loopback port, the Linux platform, default clock, device and push services,
 * the language set to "mn", and no member signed in. The constructor does this once; reset may be
 * called again.
 */
#include "fakes/testEnvironment.h"

#include "core/buildSettings.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "fakes/fakeBackend.h"
#include "models/member.h"
#include "platform/clock.h"
#include "platform/deviceInfo.h"
#include "platform/platform.h"
#include "platform/pushService.h"
#include "providers/dataProvider.h"

const QString TestEnvironment::unreachableHost = QStringLiteral("127.0.0.1:1");

TestEnvironment::TestEnvironment()
{
    reset();
}

QString TestEnvironment::caFile()
{
    return FakeBackend::certDir() + QStringLiteral("/ca.pem");
}

void TestEnvironment::reset()
{
    // Replacing the pointer deletes the previous temporary folder, so each reset starts from an
    // empty preference store.
    m_dir = std::make_unique<QTemporaryDir>();
    Preferences::setPath(m_dir->filePath(QStringLiteral("preferences.ini")));
    BuildSettings::reset();
    BuildSettings& settings = BuildSettings::instance();
    settings.extraCaFile = caFile();
    // Nothing a test forgets to fake leaves the machine: a closed loopback
    // port refuses at once, where an outside name may hang in its lookup.
    settings.apiHost = unreachableHost;
    settings.signalrUrl = QStringLiteral("https://") + unreachableHost;
    settings.updateHost = QStringLiteral("https://%1/").arg(unreachableHost);
    settings.merchantInfoHost = unreachableHost;
    settings.localServiceUrl = QStringLiteral("http://%1/").arg(unreachableHost);
    Platform::set(PlatformKind::linux);
    Clock::setInstance(nullptr);
    DeviceInfo::setInstance(nullptr);
    PushService::setInstance(nullptr);
    Utils::token.clear();
    Utils::language = QStringLiteral("mn");
    Utils::openSignIn = nullptr;
    Utils::restartShell = nullptr;
    Utils::signInWithSavedLogin = &Member::signInWithSavedLogin;
    DataProvider::instance().removeMember();
}
