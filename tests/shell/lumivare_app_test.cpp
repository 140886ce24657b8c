// The start routine's order and failures, and the root view around the splash: the start's
// error on the splash, the start gate after it, and appearance and language changes that restyle
// and re-translate without starting anything again.
#include "shell_fixture.h"

#include "base/errors.h"
#include "engine/pool/engine_worker_pool.h"
#include "l10n/language.h"
#include "platform/appearance.h"
#include "platform/desktop_animation.h"
#include "support/event_loop.h"
#include "ui/shell/app_start.h"
#include "ui/shell/lumivare_app.h"
#include "ui/shell/mode_picker_page.h"
#include "ui/shell/start_gate.h"
#include "ui/splash/splash_gate.h"
#include "ui/splash/start_task.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"
#include "vision/model_store.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// Steps that write down when they run and fail where the test says.
struct ScriptedSteps {
    // Each step adds its name before it can fail, so the failing step is in the list as well.
    QStringList ran;
    QString failing; // the step that fails, or empty
    // Holds what the engine step received, to show that the first step's result is passed on.
    std::optional<QString> engineGot;
};

// The steps are free functions that take a pointer, because a coroutine copies its parameters into
// its frame. A lambda coroutine would reach its captures through the lambda object, which may be
// gone when it resumes.
QCoro::Task<std::optional<QString>> scriptedModels(ScriptedSteps *steps)
{
    steps->ran << "models";
    if (steps->failing == "models")
        throw FileSystemError(QStringLiteral("no models folder"));
    co_return QStringLiteral("/models");
}

// Taken by value, so the folder lives in the coroutine's frame and doesn't depend on the caller's
// copy.
QCoro::Task<> scriptedEngine(ScriptedSteps *steps, std::optional<QString> folder)
{
    steps->ran << "engine";
    steps->engineGot = folder;
    if (steps->failing == "engine")
        throw StateError(QStringLiteral("a worker did not start"));
    // This keyword is what makes the function a coroutine; without it, it would be a plain
    // function that returns no task.
    co_return;
}

QCoro::Task<> scriptedInit(ScriptedSteps *steps)
{
    steps->ran << "init";
    if (steps->failing == "init")
        throw StateError(QStringLiteral("the library cannot be read"));
    co_return;
}

// The lambdas keep the address of steps, so the object must outlive the task. The test below
// awaits the task while steps is still in scope.
StartSteps stepsOf(ScriptedSteps &steps)
{
    return StartSteps{
        .prepareModels = [s = &steps] { return scriptedModels(s); },
        .startEngine = [s = &steps](std::optional<QString> folder) { return scriptedEngine(s, std::move(folder)); },
        .init = [s = &steps] { return scriptedInit(s); },
    };
}

TEST(StartApplication, RunsTheStepsInOrderAndStopsAtTheFirstFailure)
{
    // One row for each step that can fail and one where none does. An empty error means the start
    // finished.
    struct Case {
        QString failing;
        QStringList ran;
        QString error;
    };
    const Case cases[] = {
        {"", {"models", "engine", "init"}, ""},
        {"models", {"models"}, "no models folder"},
        {"engine", {"models", "engine"}, "a worker did not start"},
        {"init", {"models", "engine", "init"}, "the library cannot be read"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failing.toStdString());
        ScriptedSteps steps;
        steps.failing = c.failing;
        QString error;
        try {
            // A failure inside a step comes out of await as an exception, so the catch below sees
            // the step's own message and the list shows that later steps never ran.
            await(startApplication(stepsOf(steps)));
        } catch (const Error &failure) {
            error = failure.message();
        }
        EXPECT_EQ(steps.ran, c.ran);
        EXPECT_EQ(error, c.error);
        // When the models step fails, the engine is never asked, so there is no folder to compare.
        if (steps.ran.contains("engine")) {
            EXPECT_EQ(steps.engineGot, QStringLiteral("/models")) << "the workers get the models folder";
        }
    }
}

class LumivareAppTest : public ShellFixture {
protected:
    // Set before any window exists, so that no test depends on how long a transition takes.
    LumivareAppTest() { animation_.setAnimationsEnabled(false); }

    // Call makeController() first: the controller is dereferenced here. The start runs in the
    // background and holds the controller by raw pointer, so the controller has to outlive it. The
    // app only gets the future and shows how the start goes.
    std::unique_ptr<LumivareApp> startApp()
    {
        AppController *controller = controller_.get();
        QFuture<void> start = startInBackground([controller] { return startApplication(StartSteps::of(*controller)); });
        // The app keeps no ownership of the animation: it gets the address of the fixture's
        // member, which outlives the app held by each test body.
        auto app = std::make_unique<LumivareApp>(*controller, start, Clock::system(), &animation_);
        app->resize(1200, 800);
        app->show();
        return app;
    }

    static QLabel *errorLabel(LumivareApp &app) { return app.findChild<QLabel *>("splash-error"); }

    DesktopAnimation animation_;
};

TEST_F(LumivareAppTest, ACameraThatRefusesToStartLeavesItsErrorOnTheSplash)
{
    // Scripted before the controller and the app exist, so the refusal is in place when the start
    // reaches the camera.
    cameraHost_.script("start", CameraAnswer::failure("busy", "The plug-in is busy"));
    makeController();
    auto app = startApp();
    SplashGate *splash = &app->splash();

    // The start runs beside the event loop, so the test has to keep processing events until the
    // error arrives. It is an assertion because the checks below need the splash in its failed
    // state.
    ASSERT_TRUE(processEventsUntil([&] { return splash->error().has_value(); }, 20000));
    // The camera starts at the end of init: the models were installed and the workers run.
    EXPECT_TRUE(QDir(ModelStore::defaultModelsFolder()).exists());
    EXPECT_NE(EngineWorkerPool::instance(), nullptr);
    EXPECT_EQ(cameraHost_.callCount("start"), 1);
    QLabel *label = errorLabel(*app);
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->isVisible());
    // The translated heading and the failure's own message share one label, so they are checked
    // apart: the first must follow the language, the second comes from the camera's answer.
    EXPECT_TRUE(label->text().startsWith("Lumivare could not start:\n")) << label->text().toStdString();
    EXPECT_TRUE(label->text().contains("The plug-in is busy")) << label->text().toStdString();
    EXPECT_EQ(app->findChild<StartGate *>(), nullptr) << "the studio shell never opens";

    // A language change re-translates the error; nothing starts again.
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    // The label is re-translated while events are processed, so the text can be read only after
    // this.
    drainEvents();
    EXPECT_EQ(&app->splash(), splash);
    // Read through the same label pointer as before: the text changes in place and the splash
    // isn't replaced.
    EXPECT_TRUE(label->text().startsWith(QString::fromUtf8("Lumivare không khởi động được:\n")))
        << label->text().toStdString();
    // Still the one call from the first start; a restart caused by the language change would make
    // it 2.
    EXPECT_EQ(cameraHost_.callCount("start"), 1);
}

TEST_F(LumivareAppTest, AfterTheStartTheGateFollowsAppearanceAndLanguageWithoutRestarting)
{
    makeController();
    auto app = startApp();
    // The picker appears only once the start has succeeded, so finding it is the sign that the
    // start is over.
    ASSERT_TRUE(processEventsUntil([&] { return app->findChild<ModePickerPage *>() != nullptr; }, 20000));
    ModePickerPage *picker = app->findChild<ModePickerPage *>();
    auto *heading = picker->findChild<QLabel *>("mode-picker-heading");
    // The light values are checked first, so that the dark ones below prove a change.
    EXPECT_EQ(StudioTheme::of(picker).brightness, Brightness::light);
    EXPECT_EQ(heading->palette().color(QPalette::WindowText), StudioColors::light().text);

    controller_->appearance().setMode(ThemeMode::dark);
    drainEvents();
    EXPECT_EQ(StudioTheme::of(picker).brightness, Brightness::dark);
    EXPECT_FALSE(StudioTheme::of(picker).kiosk);
    // The theme lookup and the label's palette are checked separately: the theme could turn dark
    // while a label kept the colour it was built with.
    EXPECT_EQ(heading->palette().color(QPalette::WindowText), StudioColors::dark().text) << "restyled in place";

    l10n::Language::instance().set(l10n::AppLanguage::vi);
    drainEvents();
    EXPECT_EQ(heading->text(), "Bạn dùng Lumivare như thế nào?");
    // The default locale must follow the language too, since QLocale() is what number and date
    // formatting falls back on.
    EXPECT_EQ(QLocale().name().left(2), "vi");

    // The pointer was taken before both changes, so equality shows that the same page went through
    // them.
    EXPECT_EQ(app->findChild<ModePickerPage *>(), picker) << "neither change builds the screens anew";
    EXPECT_EQ(cameraHost_.callCount("start"), 1) << "nor runs the start again";
    EXPECT_TRUE(app->splash().isReady());
}

TEST_F(LumivareAppTest, TheGateIsTheRootOfTheWindowsRoutesAndKnowsWhenAPageCoversIt)
{
    makeController();
    auto app = startApp();
    ASSERT_TRUE(processEventsUntil([&] { return app->findChild<StartGate *>() != nullptr; }, 20000));
    auto *gate = app->findChild<StartGate *>();
    RouteStack *routes = RouteStack::of(gate);
    ASSERT_TRUE(routes);
    // With nothing pushed yet the gate itself is the top route, which is why it starts uncovered.
    EXPECT_TRUE(routes->isTop(gate));
    EXPECT_FALSE(gate->isCovered());

    auto *page = new QWidget;
    // A page hides the gate completely, so it is both covered and invisible.
    routes->push(page, {QStringLiteral("kiosk"), RouteKind::page}, {.refusesBack = true});
    EXPECT_TRUE(gate->isCovered());
    EXPECT_FALSE(gate->isVisible());
    auto *dialog = new QWidget;
    // The popup lies over the page and not over the gate, yet the gate stays covered because the
    // page is still between them.
    routes->push(dialog, {QString(), RouteKind::popup}, {.overlay = true});
    EXPECT_TRUE(gate->isCovered());
    // Takes the popup off the top. The page is then removed by its pointer, and only after that is
    // the gate uncovered and visible again.
    routes->pop();
    routes->remove(page);
    EXPECT_FALSE(gate->isCovered());
    EXPECT_TRUE(gate->isVisible());
}

} // namespace
