#pragma once
// A backend client wired to the fake studio backend on 127.0.0.1, on a manual clock, signed in.

#include "cloud/online_order_exception.h"
#include "studio_rig/studio_rig.h"

#include <optional>

namespace lumivare::testing {

class BackendRig : public StudioRig {
protected:
    BackendRig()
    {
        key = backend.addKioskKey();
        settings->update({.kioskKey = key});
        orders = std::make_unique<OnlineOrders>(
            *settings, clock, [this] { return machine(); }, &network);
    }

    QCoro::Task<std::optional<QString>> machine()
    {
        const std::optional<QString> id = machineId; // co_return of a member would move it out
        co_return id;
    }

    std::optional<QString> machineId = QStringLiteral("machine-7");
    QString key;
};

// Runs the task to its end and gives the OnlineOrderException it failed with.
template <typename T>
OnlineOrderException failureOf(QCoro::Task<T> &&task)
{
    try {
        await(std::move(task));
    } catch (const OnlineOrderException &e) {
        return e;
    }
    ADD_FAILURE() << "the call did not fail with OnlineOrderException";
    return OnlineOrderException(QString(), false);
}

} // namespace lumivare::testing
