/*
 * Asks the host for its machine identifier and shares one future among all callers. The first get
 * starts readMachineId, which nobody awaits, and later calls only wait on the stored future. The
 * outcome is kept for good, so none or a failure is also repeated and not asked for again.
 */
#include "platform/machine_id.h"

#include "channel/method_channel.h"
#include "channel/protocol.h"
#include "platform/platform_log.h"

#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QPromise>

#include <memory>

namespace lumivare {

namespace {

using Promise = QPromise<std::optional<QString>>;

std::optional<QString> identifierIn(const QVariant &answer)
{
    if (!answer.isValid())
        return std::nullopt;
    // An answer of another type, such as a number, is not converted: it is logged and read as
    // none.
    if (answer.typeId() != QMetaType::QString) {
        qCDebug(lcPlatform).nospace() << "Machine id: unexpected answer of type " << answer.typeName();
        return std::nullopt;
    }
    const QString text = answer.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Runs on its own; the promise carries the outcome to every waiting get.
QCoro::Task<> readMachineId(channel::BinaryMessenger &messenger, std::shared_ptr<Promise> promise)
{
    try {
        channel::MethodChannel channel(messenger, protocol::window::kChannel);
        const QVariant answer = co_await channel.invoke(protocol::window::method::machineId);
        promise->addResult(identifierIn(answer));
    } catch (const channel::NotImplementedError &) {
        promise->addResult(std::nullopt);
    } catch (const channel::ChannelError &e) {
        qCDebug(lcPlatform).noquote().nospace() << "Machine id: " << e.message();
        promise->addResult(std::nullopt);
    } catch (...) {
        // An exception leaving this coroutine would reach no caller, so it travels in the promise
        // and is thrown again where get awaits the future.
        promise->setException(std::current_exception());
    }
    // Each branch above leads here; without it the waiting calls would never resume.
    promise->finish();
}

} // namespace

MachineId::MachineId(channel::BinaryMessenger &messenger) : messenger_(messenger) {}

QCoro::Task<std::optional<QString>> MachineId::get()
{
    if (!pending_) {
        auto promise = std::make_shared<Promise>();
        promise->start();
        // Stored before the request starts, so a get made while it is under way finds the future
        // and sends no second one.
        pending_ = promise->future();
        readMachineId(messenger_, promise);
    }
    const QFuture<std::optional<QString>> future = *pending_;
    co_return co_await future;
}

} // namespace lumivare
