#pragma once

#include "cloud/drive_target.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace lumivare {

// The three operations by which the Drive upload queue uploads for a named account: an access
// token (none: no access), dropping a refused token, and repairing a target whose folders moved
// (none: keep the target; may throw DriveTargetGone).
struct DriveAccount {
    std::function<QCoro::Task<std::optional<QString>>()> token;
    std::function<void()> forget;
    std::function<QCoro::Task<std::optional<DriveTarget>>(const DriveTarget &target, bool missing)> relocate;
};

} // namespace lumivare
