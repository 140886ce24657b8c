#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

// The three steps that bring the program up, one after the other.
struct StartSteps {
    // Installs the vision networks; the folder that holds them, or none.
    std::function<QCoro::Task<std::optional<QString>>()> prepareModels;
    // Starts the engine's workers with that folder.
    std::function<QCoro::Task<>(std::optional<QString> modelsFolder)> startEngine;
    // The controller's start sequence.
    std::function<QCoro::Task<>()> init;

    // The program's steps for the controller.
    static StartSteps of(AppController &controller);
};

// Runs the steps strictly in order: the engine starts only once the models are in place, and
// the controller's init only once the workers run, so every job init posts finds the pool up.
// The first failure ends the start with its error; the later steps do not run.
QCoro::Task<> startApplication(StartSteps steps);

} // namespace lumivare::ui
