#pragma once

#include "models/member.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// The token request under the loading dialog, then GET "member". Failures
// are shown; the token of a refused member request stays stored.
QCoro::Task<std::optional<Member>> signInMember(QString phone, QString password);

// The phone approval of a code under the loading dialog; only a code of
// four characters is sent. True when the backend accepted it.
QCoro::Task<bool> approveCode(QString phone, QString code);

// Offers to sign in at once after a confirmation or a new password, then
// closes the log-in page that holds context. The member is stored with the
// phone and password it signed in with.
QCoro::Task<void> loginNowDialog(QWidget* context, QString password, QString phone);
