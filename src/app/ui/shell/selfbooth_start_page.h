#pragma once

#include "base/clock.h"
#include "camera/camera_types.h"
#include "ui/shell/start_readiness.h"

#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class Segmented;
class StartSteps;
class StartSummary;
class StartTopBar;
class SwitchRow;

// The ways out that the start gate gives the page.
struct SelfboothStartActions {
    // The settings button's action; empty: the button does nothing.
    std::function<void(QWidget *screen)> openSettings{};
    // Opens the selfbooth over the screen and completes when it has closed; none: the mode dialog.
    std::function<QCoro::Task<>(QWidget *screen)> openSelfbooth{};
    // The countdown's way in, without the mode dialog; none: the saved event or the kiosk.
    std::function<QCoro::Task<>(QWidget *screen)> openSelfboothDirectly{};
    // Where the run's countdown flag lives; none: this run's.
    AutoOpenOffer *offer = nullptr;
};

// The first screen when the program opens into the selfbooth: a checklist of what the selfbooth
// still needs (studio account, Drive, camera, staff PIN) with a way to fix each in place, what
// customers will see, and the button that opens the selfbooth. Once per run, when everything is
// ready and the kiosk settings allow it, it counts 10 s down and opens the selfbooth by itself.
// Timers run on the controller's clock from the first show until the page goes; every
// notification of the account, the kiosk settings or the camera refreshes the widgets in place.
class SelfboothStartPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStepsWidth = 520;
    static constexpr int kCountdownSeconds = 10;
    static constexpr Milliseconds kTick{1000};
    static constexpr Milliseconds kAccountEvery{30000};
    static constexpr Milliseconds kCardEvery{5000};

    explicit SelfboothStartPage(AppController &controller, SelfboothStartActions actions = {},
                                QWidget *parent = nullptr);
    ~SelfboothStartPage() override;

    // 0: "Setup", 1: "Style & shooting".
    int tab() const { return tab_; }
    void setTab(int tab);
    // The seconds left of the running countdown; none without one.
    std::optional<int> secondsLeft() const;
    const std::optional<VideoInput> &card() const { return card_; }
    // A look-up of the capture cards waits for the camera plug-in's list.
    bool lookingForCard() const { return lookingForCard_; }
    bool checkingCard() const { return checkingCard_; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void retranslate();
    void restyle();
    void start();
    void considerCountdown(const StartReadiness &readiness);
    void tick();
    void cancelCountdown();
    // Cancels the countdown, runs the opener and reads the account again once it has returned.
    void openThen(std::function<QCoro::Task<>()> open);
    void openEditor();
    void openDriveSetup();
    QCoro::Task<> lookForCard();
    QCoro::Task<> tryCardAgain();

    AppController &controller_;
    SelfboothStartActions actions_;
    AutoOpenOffer &offer_;
    StartTopBar *topBar_;
    QPushButton *editor_;
    QToolButton *settings_;
    StartSummary *summary_;
    Segmented *tabs_;
    QStackedWidget *pages_;
    StartSteps *steps_;
    SwitchRow *autoOpen_;
    int tab_ = 0;

    std::optional<VideoInput> card_;
    bool lookingForCard_ = false;
    bool checkingCard_ = false;
    bool started_ = false;
    bool counting_ = false;
    int secondsLeft_ = 0;
    std::unique_ptr<Timer> countdown_;
    std::unique_ptr<Timer> accountTimer_;
    std::unique_ptr<Timer> cardTimer_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
