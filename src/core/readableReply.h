#pragma once

#include "core/myResult.h"

#include <functional>
#include <qcoro/qcorotask.h>

// The reply of request, turned into a failure when its data cannot be read,
// so that the loading dialog tells it instead of a page showing a part.
QCoro::Task<MyResult> readableReply(QCoro::Task<MyResult> request, std::function<bool(const MyResult&)> readable);

// The reply's data as a line of text: a text as it is, anything else as
// JSON, an object's members apart by ", " so that a note wraps between
// them; nothing when absent.
QString dataText(const MyResult& reply);
