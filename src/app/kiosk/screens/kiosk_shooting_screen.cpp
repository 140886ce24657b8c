/*
 * Gathers the state of session, camera, shutter and settings into one snapshot and hands it to the
 * layout in use. The change signals connected in the constructor all lead to refresh(), which
 * fills the snapshot, updates the panel and then creates, removes and places the overlays. Input
 * runs the other way: the panel calls its actions, these call the controller, and the screen shows
 * the outcome at the next refresh.
 */
#include "kiosk/screens/kiosk_shooting_screen.h"

#include "camera/camera_service.h"
#include "camera/shutter.h"
#include "camera/tether_settings.h"
#include "cloud/drive/drive_uploader.h"
#include "controller/app_controller.h"
#include "kiosk/controls/kiosk_layout.h"
#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/screens/kiosk_christmas_shooting.h"
#include "kiosk/screens/kiosk_end_question.h"
#include "kiosk/screens/kiosk_framed_end_question.h"
#include "kiosk/screens/kiosk_framed_shooting.h"
#include "kiosk/screens/kiosk_split_shooting.h"
#include "kiosk/session/kiosk_controller.h"
#include "kiosk/settings/kiosk_settings.h"
#include "kiosk/skins/christmas_prompts.h"
#include "kiosk/skins/christmas_style_sheet.h"
#include "kiosk/style/style_panel.h"
#include "l10n/language.h"

#include <QBoxLayout>

namespace lumivare {

// Lives as long as the screen, while panels come and go with the orientation. Each panel is given
// a reference to `state`, so a picked photo survives the switch. `panel` is a QPointer because the
// widget can be deleted elsewhere, and it then turns null by itself.
struct ShootingScreen::Parts {
    SplitShootingState state;
    ShootingSnapshot snapshot;
    QPointer<ShootingPanel> panel;
};

ShootingScreen::ShootingScreen(KioskController &kiosk, ThumbnailCache &small, ThumbnailCache &large, QWidget *parent)
    : QWidget(parent), kiosk_(kiosk), small_(small), large_(large), parts_(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("kiosk-shooting-screen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Both builders end in build(), which uses parts_; that is why parts_ is made in the
    // initialiser list, before the layout exists.
    layout_ = new KioskLayout([this](QWidget *place) { return build(place, true); },
                              [this](QWidget *place) { return build(place, false); }, this);
    column->addWidget(layout_);
    AppController &app = kiosk_.app();
    // With the screen as receiver, Qt drops these connections when it is destroyed, so no signal
    // reaches a dead screen.
    connect(&kiosk_, &KioskController::changed, this, &ShootingScreen::refresh);
    connect(&app.camera(), &CameraService::changed, this, &ShootingScreen::refresh);
    connect(&app.shutter(), &Shutter::changed, this, &ShootingScreen::refresh);
    connect(&app.tether(), &TetherSettings::changed, this, &ShootingScreen::refresh);
    connect(&kiosk_.settings(), &KioskSettings::changed, this, &ShootingScreen::refresh);
    connect(&app.drive(), &DriveUploader::changed, this, &ShootingScreen::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &ShootingScreen::refresh);
}

ShootingScreen::~ShootingScreen() = default;

// A ready camera that has not said whether it can capture counts as usable: no value gives true,
// and only an explicit false rules it out.
bool ShootingScreen::cameraUsable() const
{
    const CameraService &camera = kiosk_.app().camera();
    return camera.status() == CameraStatus::ready && camera.canCapture().value_or(true);
}

// A running countdown keeps the shutter live even if the camera drops out meanwhile.
bool ShootingScreen::shutterLive() const
{
    return cameraUsable() || kiosk_.app().shutter().countdown().has_value();
}

// Makes a new panel for `place` in the given orientation. The actions capture the screen itself,
// so they must not be called after it is gone.
QWidget *ShootingScreen::build(QWidget *place, bool landscape)
{
    ShotCaches caches{small_, large_};
    ShootingActions actions{
        .shoot = [this] { kiosk_.shoot(); },
        .askEnd = [this] { kiosk_.askEnd(); },
        .openStyle = [this](PhotoPtr shot) { kiosk_.openStyle(std::move(shot)); },
        .toggleGrid = [this] { kiosk_.toggleGrid(); },
        .rotateLive = [this] { kiosk_.rotateLive(); },
    };
    ShootingPanel::Context context{kiosk_.app().clock(), kiosk_.app().camera(), caches, std::move(actions),
                                   parts_->state};
    // The Christmas and framed looks bring their own landscape layouts; every look shares the
    // portrait one.
    const KioskSkin skin = KioskSkinContext::skin(place);
    ShootingPanel *panel = nullptr;
    // The Christmas family is tested before `framed`, so a skin that is both gets the Christmas
    // layout. In portrait neither test can pass and the split layout is used.
    if (landscape && skin.family == KioskScreens::christmas)
        panel = new ChristmasShooting(std::move(context), place);
    else if (landscape && skin.framed)
        panel = new FramedShooting(std::move(context), place);
    else
        panel = new SplitShooting(std::move(context), landscape, place);
    // Has to come before refresh(), which reaches the panel only through this pointer; in the
    // other order the new panel would be returned without its first snapshot.
    parts_->panel = panel;
    refresh();
    return panel;
}

void ShootingScreen::refresh()
{
    AppController &app = kiosk_.app();
    const Shutter &shutter = app.shutter();
    ShootingSnapshot &s = parts_->snapshot;
    s.shots = kiosk_.shots();
    s.counting = shutter.countdown().has_value();
    s.busy = shutter.busy();
    // Not the same as live.cameraUsable below: if the camera is lost during a countdown, this is
    // true and that one false.
    s.shutterLive = shutterLive();
    s.remoteShutter = kiosk_.settings().remoteShutter();
    s.customerStyle = kiosk_.customerStyle();
    s.timeLeft = kiosk_.timeLeft();
    // A callback, not a copy: the controller is asked at the moment the panel calls it.
    s.issuesOf = [this](const Photo &photo) { return kiosk_.issuesOf(photo); };
    s.progress = ShotProgress::of(kiosk_);
    s.live = {
        .cameraUsable = cameraUsable(),
        .liveRuns = app.camera().liveViewActive(),
        .liveError = kiosk_.liveError(),
        .mirror = app.tether().mirror(),
        .grid = kiosk_.grid(),
        .quarterTurns = kiosk_.quarterTurns(),
        .countdown = shutter.countdown(),
        .busy = s.busy,
        .shootError = shutter.error(),
        .framed = KioskSkinContext::skin(this).framed,
    };
    // Null until the first build() and after a panel has been deleted; the overlays are still
    // refreshed then.
    if (parts_->panel)
        parts_->panel->refresh(s);
    refreshOverlays();
}

// Brings the two overlays in line with the controller. Each is created only when it is wanted and
// absent, so repeated refreshes during a session keep the open one and what the customer has done
// in it.
void ShootingScreen::refreshOverlays()
{
    const bool christmas = KioskSkinContext::skin(this).family == KioskScreens::christmas;
    if (kiosk_.styleOpen() && !styleSheet_) {
        if (christmas)
            styleSheet_ = new ChristmasStyleSheet(kiosk_, StyleCaches{small_, large_}, this);
        else
            styleSheet_ = new StylePanel(kiosk_, StyleCaches{small_, large_}, this);
        // A child made after its parent is already visible stays hidden until it is shown
        // explicitly.
        styleSheet_->show();
    } else if (!kiosk_.styleOpen() && styleSheet_) {
        // The refresh may come from a click inside the sheet that is still being handled, so
        // deletion waits for the event loop, while hide() takes the sheet off the screen at once.
        styleSheet_->deleteLater();
        styleSheet_->hide();
    }
    if (kiosk_.askingEnd() && !endQuestion_) {
        auto keep = [this] { kiosk_.cancelEnd(); };
        auto end = [this] { kiosk_.finishShooting(); };
        if (christmas)
            endQuestion_ = new ChristmasEndQuestion(kiosk_, this);
        else if (KioskSkinContext::skin(this).framed)
            endQuestion_ = new KioskFramedEndQuestion(keep, end, this);
        else
            endQuestion_ = new KioskEndQuestion(keep, end, this);
        endQuestion_->show();
    } else if (!kiosk_.askingEnd() && endQuestion_) {
        endQuestion_->deleteLater();
        endQuestion_->hide();
    }
    // Keeps an open question up to date with the shot count or the language. A cast from null
    // gives null, so nothing happens without a question, and the Christmas one matches neither
    // cast.
    if (auto *question = qobject_cast<KioskEndQuestion *>(endQuestion_.data()))
        question->setShots(kiosk_.shots().size());
    else if (auto *framed = qobject_cast<KioskFramedEndQuestion *>(endQuestion_.data()))
        framed->refreshTexts();
    // An overlay created above has no geometry yet, and no layout will give it one.
    placeOverlays();
}

void ShootingScreen::placeOverlays()
{
    // The question comes after the sheet and is raised last, so it lies on top when both are open.
    for (QWidget *overlay : {styleSheet_.data(), endQuestion_.data()}) {
        if (!overlay)
            continue;
        overlay->setGeometry(rect());
        overlay->raise();
    }
}

void ShootingScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
}

} // namespace lumivare
