/*
 * Binds the start steps to the model store, the worker pool and the controller, and awaits them in
 * turn. The folder from the first step moves into the second, which runs even when there is none.
 */
#include "ui/shell/app_start.h"

#include "controller/app_controller.h"
#include "engine/pool/engine_worker_pool.h"
#include "vision/model_store.h"

namespace lumivare::ui {

namespace {

QCoro::Task<std::optional<QString>> installModels()
{
    auto prepared = ModelStore::prepare();
    std::optional<QString> folder = co_await prepared;
    co_return folder;
}

QCoro::Task<> startWorkers(std::optional<QString> modelsFolder)
{
    auto started = EngineWorkerPool::start(std::move(modelsFolder));
    co_await started;
}

QCoro::Task<> initController(AppController *controller)
{
    auto init = controller->init();
    co_await init;
}

} // namespace

StartSteps StartSteps::of(AppController &controller)
{
    // The init step keeps the controller's address, so the controller must outlive these steps.
    return StartSteps{
        .prepareModels = [] { return installModels(); },
        .startEngine = [](std::optional<QString> folder) { return startWorkers(std::move(folder)); },
        .init = [controller = &controller] { return initController(controller); },
    };
}

QCoro::Task<> startApplication(StartSteps steps)
{
    // A QCoro task starts running when it is called, so each step is called only after the one
    // before has been awaited.
    auto prepare = steps.prepareModels();
    std::optional<QString> modelsFolder = co_await prepare;
    auto engine = steps.startEngine(std::move(modelsFolder));
    co_await engine;
    auto init = steps.init();
    co_await init;
}

} // namespace lumivare::ui
