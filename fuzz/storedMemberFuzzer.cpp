#include "fuzzSupport.h"

#include "core/preferences.h"
#include "models/member.h"

#include <QFile>
#include <qcoro/qcorotask.h>

// A corrupted preference file, read the way the start-up reads the session
// and the user's choices.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = Preferences::path();
    if (QFile file(path); !file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(Fuzz::bytes(data, size).toByteArray()) < 0)
        std::abort();
    Preferences::setPath(path);
    Preferences& store = Preferences::instance();
    (void)store.text(QStringLiteral("language"));
    (void)store.boolean(QStringLiteral("isFirst"));
    (void)Member::getToken();
    (void)Member::getSavedPhone();
    (void)Member::getSavedPassword();
    (void)Utils::getBranchMemberKey();
    (void)QCoro::waitFor(Member::get());
    return 0;
}
