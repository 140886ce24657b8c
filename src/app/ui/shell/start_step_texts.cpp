/*
 * Turns service state into the sentences of the start page's steps. The functions keep nothing
 * between calls and only read, so a text is as current as the moment it was asked for. Where
 * several states hold at once, the order of the checks decides which one is told. Optional results
 * mean that the line is left out altogether.
 */
#include "ui/shell/start_step_texts.h"

#include "camera/camera_service.h"
#include "cloud/account/booth_account.h"
#include "kiosk/looks/kiosk_theme.h"
#include "kiosk/session/kiosk_controller.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/tr.h"
#include "presets/preset_store.h"

#include <QStringList>

#include <cmath>

namespace lumivare::ui {

namespace {

// More looks than the built-in ones: the account has a catalogue worth mentioning.
constexpr int kPlainLookCount = 3;

} // namespace

QString cameraText(const CameraService &camera)
{
    switch (camera.status()) {
    case CameraStatus::ready:
        // Checked before the name, since a connected camera that cannot be fired is of no use here
        // however well it is identified.
        if (camera.canCapture() == false)
            return l10n::tr(QStringLiteral("This camera cannot be fired from the computer."));
        if (const auto name = camera.cameraName(); name && !name->isEmpty())
            return *name;
        return l10n::tr(QStringLiteral("Camera"));
    case CameraStatus::connecting:
        return l10n::tr(QStringLiteral("Connecting…"));
    case CameraStatus::failed:
        // The service's own message wins; an absent or empty one falls back to the general text so
        // that the step is never blank.
        if (const auto error = camera.error(); error && !error->isEmpty())
            return *error;
        return l10n::tr(QStringLiteral("Camera error"));
    case CameraStatus::unsupported:
        return l10n::tr(QStringLiteral("This computer cannot shoot over USB yet."));
    case CameraStatus::waiting:
        break;
    }
    return l10n::tr(QStringLiteral("No camera found. Plug in the USB cable and turn the camera on."));
}

std::optional<QString> cameraWarning(const CameraService &camera, const std::optional<VideoInput> &card)
{
    // An HDMI problem is told first and whatever the camera's status is. A missing picture has its
    // own text with things to check, while other problems pass on the reason they came with.
    if (const std::optional<HdmiProblem> problem = camera.hdmiProblem()) {
        if (problem->noPicture)
            return l10n::tr(
                QStringLiteral("{card} gives no picture, so live view comes over USB. Check that the camera "
                               "sends its picture over HDMI (turned on, not in playback) and that a Cam "
                               "Link 4K is plugged into a USB 3 port, then try again."),
                {{QStringLiteral("card"), problem->card}});
        return l10n::tr(QStringLiteral("{card} cannot be used ({reason}), so live view comes over USB."),
                        {{QStringLiteral("card"), problem->card}, {QStringLiteral("reason"), problem->reason}});
    }
    // Only a ready camera that says it has no USB live view gets this advice, and only while no
    // card was found. With a card, cameraLiveViewLine() has the matching text instead.
    if (camera.status() == CameraStatus::ready && camera.supportsLiveView() == false && !card)
        return l10n::tr(
            QStringLiteral("This camera does not send live view over USB. Add an HDMI capture card: an HDMI cable from "
                           "the camera to the card, the card into the computer, and turn on HDMI live view in "
                           "Settings."));
    return std::nullopt;
}

std::optional<QString> cameraLiveViewLine(const CameraService &camera, const std::optional<VideoInput> &card)
{
    if (!card || camera.supportsLiveView() != false)
        return std::nullopt;
    return l10n::tr(QStringLiteral("Live view from {card}"), {{QStringLiteral("card"), card->name}});
}

QString maskedPin(const QString &pin)
{
    // Repeats the bullet once per character, so "1234" becomes four bullets and an empty PIN an
    // empty string. The length stays visible.
    return QString(pin.size(), QChar(0x2022));
}

QString pinDetail(const KioskSettings &kiosk, bool pinOk)
{
    if (pinOk)
        return l10n::tr(QStringLiteral("Changed"));
    return l10n::tr(QStringLiteral("Still {pin}. Change it so customers cannot leave the selfbooth."),
                    {{QStringLiteral("pin"), maskedPin(kiosk.staffPin())}});
}

QString themeDetail(const KioskSettings &kiosk, const std::optional<BoothAccount> &account)
{
    const KioskTheme &look = KioskTheme::current(kiosk.themeId(), account);
    QStringList parts{look.name()};
    if (look.exclusive(account))
        parts << l10n::tr(QStringLiteral("your studio only"));
    // Three looks or fewer go unmentioned; a fourth makes it "4 looks to choose from".
    if (account && account->themes.size() > kPlainLookCount)
        parts << l10n::tr(QStringLiteral("{n} looks to choose from"),
                          {{QStringLiteral("n"), static_cast<int>(account->themes.size())}});
    return parts.join(QStringLiteral(" · "));
}

QString styleLine(const KioskSettings &kiosk, const PresetStore &presets)
{
    // Stays "Original" unless the default look is set, is among the kiosk's offered looks and
    // still exists in the preset store. An id that fails one of these checks is passed over
    // silently.
    QString look = l10n::tr(QStringLiteral("Original"));
    const QString &id = kiosk.defaultLookId();
    if (!id.isEmpty() && kiosk.lookIds().contains(id))
        if (const std::optional<Preset> preset = presets.byId(id))
            look = preset->name();
    // A fraction shown as a percentage, with the controller's default when the setting is absent.
    // Rounding matters: 0.29 * 100 comes out just below 29 in floating point, and a plain cast
    // would show 28.
    const double smooth =
        kiosk.defaultBeauty().value(QStringLiteral("skinSmooth"), KioskController::defaultSkinSmooth());
    // Brings its own comma and space, so without a remote the sentence ends cleanly after the
    // percentage.
    const QString remote = kiosk.remoteShutter() ? l10n::tr(QStringLiteral(", shot with a remote")) : QString();
    return l10n::tr(QStringLiteral("Starts with {look}, smooth skin {n}%{remote}"),
                    {{QStringLiteral("look"), look},
                     {QStringLiteral("n"), static_cast<int>(std::lround(smooth * 100))},
                     {QStringLiteral("remote"), remote}});
}

} // namespace lumivare::ui
