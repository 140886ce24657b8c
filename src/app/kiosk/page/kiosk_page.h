#pragma once

#include "base/clock.h"
#include "kiosk/looks/kiosk_theme.h"
#include "kiosk/session/kiosk_step.h"

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace lumivare {

class AppController;
class KioskCanvas;
class KioskController;
class KioskStage;
class StaffFlow;
class ThumbnailCache;
class Usage;

// The locked full-screen page in which the unattended booth runs. While it is shown it owns the
// session's controller and the two thumbnail caches of the style and shooting screens, locks the
// app window, shows the screen of the current step in the look in force on the scaled design
// canvas with the time warning and the idle prompt over it, sends Escape and Ctrl+Return to the
// staff flow and refreshes the studio account every minute while no customer is in a session.
// Back navigation never leaves it: only the staff menu's "Exit the kiosk" removes it, and
// however it goes, the window is unlocked and the controller ended.
class KioskPage : public QWidget {
    Q_OBJECT
public:
    static constexpr Milliseconds kAccountRefresh{60000};
    static constexpr Milliseconds kFadeIn{200};

    // usage: where the screen views of the kiosk's dialogs go; none is the process-wide queue.
    explicit KioskPage(AppController &app, QWidget *parent = nullptr, Usage *usage = nullptr);
    ~KioskPage() override;

    // The process was started to open the kiosk at once: LUMIVARE_KIOSK_TEST is exactly "1".
    static bool testLaunch();

    KioskController &kiosk() const { return *kiosk_; }
    KioskCanvas &canvas() const { return *canvas_; }
    // The screen of the current step.
    QWidget *screen() const { return screen_; }
    // The look the page shows now.
    const KioskTheme &look() const;
    // The staff PIN or the staff menu is open.
    bool staffOpen() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void follow();
    QWidget *makeScreen(KioskStep step);
    void fade();

    AppController &app_;
    std::unique_ptr<KioskController> kiosk_;
    std::unique_ptr<ThumbnailCache> small_;
    std::unique_ptr<ThumbnailCache> large_;
    KioskCanvas *canvas_;
    KioskStage *stage_;
    StaffFlow *staff_;
    QPointer<QWidget> screen_;
    QPointer<QWidget> timeWarning_;
    QPointer<QWidget> idlePrompt_;
    std::optional<KioskStep> screenStep_;
    QString lookId_;
    std::optional<QString> studioName_;
    std::unique_ptr<Timer> accountTimer_;
    std::unique_ptr<Timer> fadeTimer_;
    QDateTime fadeStart_;
    bool shown_ = false;
};

// Pushes the kiosk page on the window's route stack that holds the place, as the page "kiosk",
// fading in; returns when the page has been closed (at once when the place is in no stack).
QCoro::Task<> openKiosk(QWidget &place, AppController &app, Usage *usage = nullptr);

} // namespace lumivare
