#pragma once

#include <QFuture>

#include <QCoro/QCoroTask>

#include <functional>

namespace lumivare::ui {

using StartRoutine = std::function<QCoro::Task<>()>;

// Starts the routine now and returns its pending outcome without waiting for it: the future
// finishes when the routine ends and holds its exception when it failed. The routine runs on
// in the background of the UI thread even when nobody keeps the future.
QFuture<void> startInBackground(StartRoutine routine);

} // namespace lumivare::ui
