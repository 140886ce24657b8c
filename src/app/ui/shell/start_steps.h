#pragma once

#include "camera/camera_types.h"
#include "ui/shell/start_readiness.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class StartStep;

// The actions of the checklist's buttons.
struct StartStepActions {
    std::function<void()> signIn{};
    std::function<void()> connectDrive{};
    std::function<void()> tryCardAgain{};
    std::function<void()> changePin{};
    std::function<void()> chooseLook{};
    std::function<void()> editStyle{};
};

// The "Setup" tab of the start page: "Set up the selfbooth" and its six steps (studio account,
// Google Drive, camera, staff PIN, look, style and shooting).
class StartSteps : public QWidget {
    Q_OBJECT
public:
    StartSteps(AppController &controller, StartStepActions actions, QWidget *parent = nullptr);

    // What the page knows beyond the services: the capture card it found and whether the card's
    // check runs.
    void refresh(const StartReadiness &readiness, const std::optional<VideoInput> &card, bool checkingCard);

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    AppController &controller_;
    QLabel *heading_;
    StartStep *account_;
    StartStep *drive_;
    StartStep *camera_;
    StartStep *pin_;
    StartStep *theme_;
    StartStep *looks_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
