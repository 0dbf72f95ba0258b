#pragma once

#include "core/enums.h"
#include "core/myResult.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <qcoro/qcorotask.h>

// "https://", the API host, "/", path, "?" and the query text.
QString myUrl(const QString& path, const QString& other = QString());

// App-wide values and operations shared by the program's features.
namespace Utils {

inline QString token;
inline QString language = QStringLiteral("mn");
inline QString desktopKey;
inline QString signUpPhone;
inline QString signUpPassword;

bool tokenIsEmpty();
bool isMobile();

// key=value pairs joined by "&", every value percent-encoded in full.
QString query(std::initializer_list<std::pair<const char*, QString>> pairs);

// Every backend call; never throws. A 401 signs in again once with the
// saved credentials and repeats the call once.
QCoro::Task<MyResult> request(QString url, std::optional<Json> data = std::nullopt,
    HttpRequestType requestType = HttpRequestType::get, bool returnError = false,
    bool isTokenRefreshAgainRequestCall = true);

// The reply body of a call as its result; a failed result when it is not
// the envelope.
MyResult readEnvelope(QByteArrayView bytes);

// The same through myUrl, for a record's requests.
QCoro::Task<MyResult> get(QString path, QString query = QString(), bool returnError = false);
QCoro::Task<MyResult> post(QString path, Json body, QString query = QString());
QCoro::Task<MyResult> del(QString path, QString query = QString());

// Where a 401 without saved credentials leads: the sign-in page on phones
// (awaited), a fresh shell on desktops. Installed by the shell.
inline std::function<QCoro::Task<void>()> openSignIn;
inline std::function<void()> restartShell;
// The token request of the silent re-login: nothing when no login is
// saved. Installed by the root.
inline std::function<QCoro::Task<std::optional<MyResult>>()> signInWithSavedLogin;

// Replaces the navigation stack by a fresh shell.
void routeHome();

}
