#include "camera/wifi/ptp_transport.h"

#include "camera/wifi/wifi_errors.h"

namespace lumivare::wifi {

namespace {

// The answers of the operations, awaited outside the calls that build the parameter lists
// (g++ 12 cannot compile a braced list inside a coroutine body).
QCoro::Task<> checkSessionOpened(QCoro::Task<PtpResult> running)
{
    const PtpResult result = co_await std::move(running);
    if (result.code != kResponseOk && result.code != kSessionAlreadyOpen)
        throw SocketError(QStringLiteral("OpenSession failed ({code})"),
                          l10n::TrArgs{std::pair<QString, QVariant>(QStringLiteral("code"), hexCode(result.code))});
}

QCoro::Task<QList<quint32>> handlesOf(QCoro::Task<PtpResult> running)
{
    const PtpResult result = co_await std::move(running);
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
    transactionId_ = 0;
    return checkSessionOpened(transaction(op::openSession, {1}));
}

QCoro::Task<QList<quint32>> Ptp::objectHandles()
{
    return handlesOf(transaction(op::getObjectHandles, {0xFFFFFFFFu, 0, 0}));
}

QCoro::Task<std::optional<ObjectInfo>> Ptp::objectInfo(quint32 handle)
{
    return objectInfoOf(handle, transaction(op::getObjectInfo, {handle}));
}

QCoro::Task<quint16> Ptp::getObject(quint32 handle, ByteSink sink)
{
    return codeOf(transaction(op::getObject, {handle}, std::move(sink), kObjectTimeout));
}

QCoro::Task<quint16> Ptp::deleteObject(quint32 handle)
{
    return codeOf(transaction(op::deleteObject, {handle, 0}));
}

} // namespace lumivare::wifi
