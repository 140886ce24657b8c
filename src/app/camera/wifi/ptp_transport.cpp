/*
 * Builds the camera operations on the virtual transaction of the concrete transport. Each method
 * starts a transaction and passes the running task to a small coroutine, which awaits it and
 * reduces the result to what the caller needs. Exceptions of the transaction pass through
 * unchanged, while response codes are handled here or returned.
 */
#include "camera/wifi/ptp_transport.h"

#include "camera/wifi/wifi_errors.h"
#include "ptp/ptp_codes.h"

namespace lumivare::wifi {

namespace {

// The answers of the operations, awaited outside the calls that build the parameter lists
// (g++ 12 cannot compile a braced list inside a coroutine body).
QCoro::Task<> checkSessionOpened(QCoro::Task<PtpResult> running)
{
    const PtpResult result = co_await std::move(running);
    // A session that is already open serves as well as a new one, so that code is no failure.
    if (result.code != ptp::ResponseOK && result.code != ptp::ResponseSessionAlreadyOpen)
        throw SocketError(QStringLiteral("OpenSession failed ({code})"),
                          l10n::TrArgs{std::pair<QString, QVariant>(QStringLiteral("code"), hexCode(result.code))});
}

QCoro::Task<QList<quint32>> handlesOf(QCoro::Task<PtpResult> running)
{
    const PtpResult result = co_await std::move(running);
    // Any code but OK gives an empty list, which the caller cannot tell from an answer without
    // handles.
    co_return parseObjectHandles(result.code, result.data);
}

QCoro::Task<std::optional<ObjectInfo>> objectInfoOf(quint32 handle, QCoro::Task<PtpResult> running)
{
    const PtpResult result = co_await std::move(running);
    co_return parseObjectInfo(handle, result.code, result.data);
}

QCoro::Task<quint16> codeOf(QCoro::Task<PtpResult> running)
{
    const PtpResult result = co_await std::move(running);
    co_return result.code;
}

} // namespace

QCoro::Task<> Ptp::openSession()
{
    // Reset before the transaction starts: the counter is raised before use, so OpenSession itself
    // gets id 1.
    transactionId_ = 0;
    return checkSessionOpened(transaction(ptp::OpenSession, {1}));
}

QCoro::Task<QList<quint32>> Ptp::objectHandles()
{
    return handlesOf(transaction(ptp::GetObjectHandles, {0xFFFFFFFFu, 0, 0}));
}

QCoro::Task<std::optional<ObjectInfo>> Ptp::objectInfo(quint32 handle)
{
    return objectInfoOf(handle, transaction(ptp::GetObjectInfo, {handle}));
}

QCoro::Task<quint16> Ptp::getObject(quint32 handle, ByteSink sink)
{
    // The data goes to the sink alone, so only the code is left to return. The 60 seconds limit
    // each wait for bytes, not the whole transfer.
    return codeOf(transaction(ptp::GetObject, {handle}, std::move(sink), kObjectTimeout));
}

QCoro::Task<quint16> Ptp::deleteObject(quint32 handle)
{
    return codeOf(transaction(ptp::DeleteObject, {handle, 0}));
}

} // namespace lumivare::wifi
