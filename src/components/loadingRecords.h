#pragma once

#include "components/dialogs.h"
#include "core/myResult.h"

#include <functional>
#include <memory>
#include <optional>

inline const QString unreadableReply = QStringLiteral("The reply holds data that cannot be read");

// The request's records by convert; a successful reply whose data cannot be
// read becomes a failure with unreadableReply.
template <class T>
QCoro::Task<MyResult> readRecords(std::function<QCoro::Task<MyResult>()> request, std::optional<T> (MyResult::*convert)() const,
    std::shared_ptr<std::optional<T>> records)
{
    MyResult result = co_await request();
    if (!result.status)
        co_return result;
    *records = (result.*convert)();
    if (!*records)
        co_return MyResult::error(unreadableReply);
    co_return result;
}

// Runs request under the loading dialog and gives its records; nothing when
// it fails or its data cannot be read, which the dialog's error box shows.
template <class T>
QCoro::Task<std::optional<T>> showLoadingWithRecords(std::function<QCoro::Task<MyResult>()> request,
    std::optional<T> (MyResult::*convert)() const, bool showLoading = true)
{
    auto records = std::make_shared<std::optional<T>>();
    std::function<QCoro::Task<MyResult>()> read = [request, convert, records] { return readRecords<T>(request, convert, records); };
    const std::optional<MyResult> result = co_await showLoadingWithRequest(read, showLoading);
    if (!result)
        co_return std::nullopt;
    co_return *records;
}
