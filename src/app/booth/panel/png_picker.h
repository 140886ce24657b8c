#pragma once

#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

namespace lumivare::ui {

// Lets the user pick a PNG file for a frame: its path, or none when cancelled.
QCoro::Task<std::optional<QString>> pickPng(QWidget *window);

} // namespace lumivare::ui
