// The style step: the style a customer starts from, the sample shot of themselves that the style
// is judged on (a camera shot, else a frame of the live view), and the way on to shooting.

#include "kiosk/session/kiosk_controller.h"

#include "base/errors.h"
#include "base/off_thread.h"
#include "base/paths.h"
#include "camera/camera_service.h"
#include "camera/pending_answer.h"
#include "camera/tether_settings.h"
#include "cloud/account/kiosk_account.h"
#include "controller/app_controller.h"
#include "kiosk/looks/kiosk_theme.h"
#include "kiosk/settings/kiosk_settings.h"
#include "presets/preset_store.h"

#include <QDir>
#include <QFile>
#include <QPointer>

namespace lumivare {

namespace {

QString sampleFolder()
{
    return paths::privateCache(QStringLiteral("kiosk-samples"));
}

} // namespace

bool KioskController::customerStyle() const
{
    return KioskTheme::current(settings().themeId(), app_.account().account()).customerStyle;
}

KioskStyle KioskController::startStyle() const
{
    const KioskSettings &kiosk = settings();
    KioskStyle style = KioskStyle::initial();
    const QString look = kiosk.defaultLookId();
    // The default look counts only while it is among the offered looks and its preset exists.
    // Otherwise the customer starts without a look, which is the empty id.
    style.lookId = !look.isEmpty() && kiosk.lookIds().contains(look) && app_.presets().byId(look) ? look : QString();
    style.strength = 1;
    style.exposure = 0;
    style.contrast = 0;
    style.beauty.clear();
    for (const KioskBeauty &control : KioskBeauty::all())
        style.beauty.insert(control.id, kiosk.defaultBeauty().value(control.id, control.defaultAmount));
    return style;
}

// Sets the style before the step opens. With shots taken, it is rebuilt from the newest one;
// without shots, an unedited style becomes the start style and an edited one is left alone.
void KioskController::prepareStyle()
{
    const QList<PhotoPtr> &taken = shots();
    if (!taken.isEmpty()) {
        // A resumed session goes on with the style of its newest shot.
        const Photo &shot = *taken.last();
        KioskStyle resumed;
        resumed.lookId = shot.lookId.value_or(QString());
        std::optional<Adjustments> look;
        // A shot's adjustments hold the look's share and the customer's own together. The look
        // scaled to the shot's intensity is that share, and it is subtracted below: shot exposure
        // 0.5 less a scaled look exposure of 0.2 leaves 0.3.
        if (!resumed.lookId.isEmpty())
            if (const std::optional<Preset> preset = app_.presets().byId(resumed.lookId))
                look = preset->adjustments().scaled(shot.intensity);
        resumed.strength = resumed.lookId.isEmpty() ? 1 : shot.intensity;
        resumed.exposure = shot.adjustments.exposure - (look ? look->exposure : 0);
        resumed.contrast = shot.adjustments.contrast - (look ? look->contrast : 0);
        for (const KioskBeauty &control : KioskBeauty::all())
            resumed.beauty.insert(control.id, control.read(shot.adjustments));
        // A look that is no longer offered is dropped only after the subtraction, so that exposure
        // and contrast still come out as the customer's own part.
        if (!settings().lookIds().contains(resumed.lookId))
            resumed.lookId.clear();
        setStyles(resumed);
    } else if (!styleEdited()) {
        setStyles(startStyle());
    }
    // Must follow setStyles(), since the suggestion depends on the look just chosen. It replaces
    // the strength only for an untouched style with a look and no shots.
    setSuggestedStrength(suggestFor(style().lookId));
    if (taken.isEmpty() && !styleEdited() && !style().lookId.isEmpty())
        setStyles(style().copyWith({.strength = suggestedStrength()}));
}

QCoro::Task<> KioskController::enterStyle()
{
    // The controller can be destroyed during a co_await. The guard is checked after the wait,
    // before any member is used.
    QPointer<KioskController> self(this);
    prepareStyle();
    setStylePhoto(sample());
    go(KioskStyleState());
    auto starting = ensureLiveView(true);
    // The live view comes before the sample, because refreshSample() falls back to one of its
    // frames when there is no camera shot.
    co_await starting;
    if (!self)
        co_return;
    // The kiosk may have left the style step during the wait, so the state is looked up again.
    // With the flag clear, the automatic sample below gets its camera turn.
    if (auto *style = stepState<KioskStyleState>())
        style->autoSampled = false;
    if (!sample())
        refreshSample(true); // runs on by itself
}

QCoro::Task<std::optional<QByteArray>> KioskController::nextLiveFrame()
{
    // Either the next frame or the timeout completes the answer, so the wait ends even when the
    // camera sends nothing; an empty result means the time ran out.
    PendingAnswer<std::optional<QByteArray>> answer;
    const QMetaObject::Connection frames = connect(&app_.camera(), &CameraService::liveViewFrame, this,
                                                   [answer](const QByteArray &jpeg) mutable { answer.complete(jpeg); });
    const std::unique_ptr<Timer> timeout =
        app_.clock().singleShot(kLiveFrameWait, [answer]() mutable { answer.complete(std::nullopt); });
    const std::optional<QByteArray> frame = co_await answer;
    QObject::disconnect(frames);
    co_return frame;
}

// Takes one sample: a camera shot if possible, else a live view frame written to a file. The
// result is kept only if the session it was begun for still runs. A call during a running attempt
// counts as a touch and does nothing more.
QCoro::Task<> KioskController::refreshSample(bool automatic)
{
    touch();
    if (sampling_)
        co_return;
    QPointer<KioskController> self(this);
    AppController &app = app_;
    // A sample that arrives after its session ended is not the next customer's.
    const quint64 serial = session_ ? session_->serial : 0;
    sampling_ = true;
    if (auto *style = stepState<KioskStyleState>())
        style->lastSampleAt = now();
    notify();
    // Each way out with a living controller must run this, the exceptions included; a sampling_
    // left true would block later samples.
    const auto endAttempt = [self] {
        if (!self)
            return;
        self->sampling_ = false;
        self->notify();
    };

    const QString folder = sampleFolder();
    std::optional<QString> path;
    // cameraTurn() uses up the one automatic shot, so it stands last: a camera that cannot shoot
    // does not cost the customer that turn.
    if (cameraCanShoot() && cameraTurn(automatic)) {
        try {
            auto capturing = app.captureSample(folder);
            path = co_await capturing;
        } catch (...) {
            endAttempt();
            throw;
        }
        // Nobody is left to own the captured file, so it is removed here.
        if (!self) {
            if (path)
                QFile::remove(*path);
            co_return;
        }
    }
    std::optional<QByteArray> frame;
    // The camera and the live view are asked again, as their state may have changed during the
    // capture.
    if (!path && cameraCanShoot() && liveViewRunning()) {
        auto waiting = nextLiveFrame();
        frame = co_await waiting;
        if (!self)
            co_return;
    }

    // Checked before writing, so that an ended session gets no new file, and once more at the end,
    // because the writing is a wait too.
    if (!path && frame && !disposed_ && runs(serial)) {
        const QString target =
            QDir(folder).filePath(QStringLiteral("sample-%1.jpg").arg(now().toMSecsSinceEpoch() * 1000));
        const QByteArray bytes = *frame;
        try {
            // The worker gets copies of the path and the bytes and touches no member. NewOnly
            // keeps it from overwriting an existing file, and a short write counts as a failure.
            auto writing = runOffThread([target, bytes] {
                QFile file(target);
                if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size())
                    throw FileSystemError(QStringLiteral("Could not write %1").arg(target));
                return true;
            });
            co_await writing;
        } catch (...) {
            endAttempt();
            throw;
        }
        if (!self) {
            QFile::remove(target);
            co_return;
        }
        path = target;
    }
    // From here the file belongs to the session through keepSample(), or it is deleted.
    if (path) {
        if (!disposed_ && runs(serial))
            keepSample(*path);
        else
            QFile::remove(*path);
    }
    endAttempt();
}

// Whether this sample may use the camera. A request by hand may, and leaves the automatic turn
// unspent. In the style step the first automatic request gets true and the next false, which
// leaves it a live view frame.
bool KioskController::cameraTurn(bool automatic)
{
    auto *style = stepState<KioskStyleState>();
    if (!automatic || !style)
        return true;
    if (style->autoSampled)
        return false;
    style->autoSampled = true;
    return true;
}

void KioskController::keepSample(const QString &path)
{
    // The caller must make sure that a session is running. The old sample is held here because it
    // is still needed for the comparison and the deletion below.
    const PhotoPtr old = session_->sample;
    auto made = std::make_shared<Photo>();
    made->path = path;
    made->modified = now();
    // The mirroring is recorded as an adjustment; the image file itself is not changed here.
    made->adjustments = Adjustments::defaults().copyWith({.flipHorizontal = app_.tether().mirror()});
    session_->sample = made;
    // A shot the editor shows stays; only the old sample gives way.
    if (!stylePhoto() || stylePhoto() == old)
        setStylePhoto(made);
    // Comes last, when neither the session nor the editor refers to the old sample any more.
    deleteSample(old);
}

QCoro::Task<> KioskController::beginShooting()
{
    touch();
    // A second tap or a late call, after the step has changed, does nothing beyond the touch.
    if (!session_ || step() != KioskStep::style)
        co_return;
    commitStyle();
    auto shooting = startShooting();
    co_await shooting;
}

} // namespace lumivare
