// The Canon side of the event tether: its start-up, what its event queue reports, and the
// one-time preparation of remote capture. The shutter sequences are in canon_capture.cpp.
#include "host/camera/event/event_tether.h"

#include "host/camera/event/camera_events.h"
#include "host/camera/event/canon_codes.h"
#include "host/camera/event/canon_live_view.h"
#include "ptp/ptp_codes.h"

namespace lumivare::host {

namespace {

constexpr quint32 kOn = 1;
// Bits 0 to 12 set, the same range as the presence-mask bits counted by kOlcFields.
constexpr quint32 kAllOlcGroups = 0x1FFF;
constexpr quint32 kRemoteModeEosM = 0x15;
constexpr quint32 kRemoteModePowerShot = 0x11;
constexpr quint32 kRemoteModeM6MarkII = 1;

} // namespace

bool EventTether::isEosM(const QString &model, const QSet<quint16> &ops)
{
    // Required of every model, whatever its name. The compact models below must offer
    // RemoteReleaseOn as well, while a name starting with "Canon EOS M" is enough without it.
    if (!ops.contains(canon::SetRemoteMode))
        return false;
    if (model.startsWith(QLatin1String("Canon EOS M")))
        return true;
    if (model.startsWith(QLatin1String("Canon PowerShot SX")) || model.startsWith(QLatin1String("Canon PowerShot G")) ||
        model.startsWith(QLatin1String("Canon Digital IXUS")))
        return ops.contains(canon::RemoteReleaseOn);
    return false;
}

std::optional<quint32> EventTether::eosMRemoteMode(const QString &model, const QSet<quint16> &ops)
{
    // No value means that canonPrepare() sends no further SetRemoteMode. Otherwise the exact names
    // are tested before the general value: "Canon EOS M6 Mark II" gets 1, any other "Canon EOS M"
    // model 0x15.
    if (!isEosM(model, ops) || model == QLatin1String("Canon PowerShot SX600 HS"))
        return std::nullopt;
    if (model == QLatin1String("Canon PowerShot SX540 HS") || model == QLatin1String("Canon PowerShot G5 X"))
        return kRemoteModePowerShot;
    if (model == QLatin1String("Canon EOS M6 Mark II"))
        return kRemoteModeM6MarkII;
    return kRemoteModeEosM;
}

std::shared_ptr<LiveViewSource> EventTether::makeCanonLiveView()
{
    std::weak_ptr<char> alive = alive_;
    // Called from the constructor, when ops_ and canonProps_ are still empty, so both lambdas read
    // them at each call. The second returns no value for a property not yet reported, which keeps
    // it apart from a reported 0.
    return std::make_shared<CanonLiveView>(
        ptp_, [this, alive](quint16 opcode) { return !alive.expired() && ops_.contains(opcode); },
        [this, alive](quint32 code) -> std::optional<quint32> {
            if (alive.expired() || !canonProps_.contains(code))
                return std::nullopt;
            return canonProps_.value(code);
        },
        clock_);
}

void EventTether::canonStartUp()
{
    // eventOp_ stays empty on this path, which makes every tick compare handle listings.
    if (!ops_.contains(canon::GetEvent)) {
        liveView_->setSupported(false);
        shutter_.setSupported(false);
        log_(QStringLiteral("Canon without EOS events: checking the card for new files"));
        beginPolling();
        return;
    }
    shutter_.setSupported(ops_.contains(canon::RemoteReleaseOn) || ops_.contains(canon::RemoteRelease));
    // Each command is sent from the reply to the one before, which fixes their order. A refusal is
    // only logged, and the start-up goes on.
    send(canon::SetRemoteMode, {kOn}, [this](quint16 remoteMode, const QByteArray &) {
        if (remoteMode != ptp::ResponseOK)
            log_(QStringLiteral("Canon SetRemoteMode -> ") + ptp::hex(remoteMode));
        send(canon::SetEventMode, {kOn}, [this](quint16 eventMode, const QByteArray &) {
            if (eventMode != ptp::ResponseOK)
                log_(QStringLiteral("Canon SetEventMode -> ") + ptp::hex(eventMode));
            // Set before beginPolling(), which names the event source in the log and runs its
            // first tick at once.
            eventOp_ = canon::GetEvent;
            liveView_->setSupported(ops_.contains(canon::GetViewFinderData));
            beginPolling();
        });
    });
}

QList<quint32> EventTether::canonEvents(const QByteArray &data)
{
    // Each batch is merged into what is already known: a property it carries replaces the old
    // value, and one it omits keeps its last value. The status likewise changes only when the
    // batch holds one.
    const QHash<quint32, quint32> props = CameraEvents::canonProps(data);
    for (auto it = props.cbegin(); it != props.cend(); ++it)
        canonProps_.insert(it.key(), it.value());
    const QHash<quint32, QList<quint32>> allowed = CameraEvents::canonAllowed(data);
    for (auto it = allowed.cbegin(); it != allowed.cend(); ++it)
        canonAllowed_.insert(it.key(), it.value());
    if (const std::optional<quint32> status = CameraEvents::canonStatus(data))
        canonStatus_ = status;
    return CameraEvents::canon(data);
}

void EventTether::canonTrigger()
{
    if (canonCapturePrepared_) {
        canonShot();
        return;
    }
    // Set before anything goes out: a failed preparation is not tried again by this tether.
    canonCapturePrepared_ = true;
    canonPrepare([this] { canonShot(); });
}

void EventTether::canonPrepare(std::function<void()> then)
{
    // The steps are written last first, because each lambda captures the one that follows it. They
    // run as remote mode where the model needs one, OLC request where supported, one event read,
    // then card target. That read refreshes canonProps_ and canonAllowed_, on which
    // canonCardTarget() decides.
    auto targetCard = [this, then] { checkEvents([this, then](const QByteArray &) { canonCardTarget(then); }); };
    auto requestOlc = [this, targetCard] {
        if (!ops_.contains(canon::SetRequestOLCInfoGroup)) {
            targetCard();
            return;
        }
        send(canon::SetRequestOLCInfoGroup, {kAllOlcGroups}, [this, targetCard](quint16 code, const QByteArray &) {
            if (code != ptp::ResponseOK)
                log_(QStringLiteral("Canon SetRequestOLCInfoGroup -> ") + ptp::hex(code));
            targetCard();
        });
    };
    const std::optional<quint32> mode = eosMRemoteMode(model_, ops_);
    if (!mode) {
        requestOlc();
        return;
    }
    send(canon::SetRemoteMode, {*mode}, [this, mode, requestOlc](quint16 code, const QByteArray &) {
        // Refusals here and in the OLC request are logged and do not stop the chain, so the shot
        // is still attempted.
        if (code != ptp::ResponseOK)
            log_(QStringLiteral("Canon SetRemoteMode(") + ptp::hex(*mode) + QStringLiteral(") -> ") + ptp::hex(code));
        requestOlc();
    });
}

void EventTether::canonCardTarget(std::function<void()> then)
{
    // A destination the camera has not reported is left alone, as is one that already differs from
    // ComputerOnly.
    if (!canonProps_.contains(canon::CaptureDestination) ||
        canonProps_.value(canon::CaptureDestination) != canon::ComputerOnly) {
        then();
        return;
    }
    std::optional<quint32> card;
    // Takes the first allowed value that is not ComputerOnly, in the order the camera listed them.
    // If no allowed values were reported the list is empty, card stays unset, and the shot goes
    // ahead with a warning in the log.
    for (quint32 value : canonAllowed_.value(canon::CaptureDestination)) {
        if (value != canon::ComputerOnly) {
            card = value;
            break;
        }
    }
    if (!card) {
        log_(QStringLiteral("Canon saves remote shots to the computer only (no card?): they may not arrive"));
        then();
        return;
    }
    send(canon::SetPropValue, {}, canonSetRecord(canon::CaptureDestination, *card),
         [this, card, then](quint16 code, const QByteArray &) {
             if (code == ptp::ResponseOK)
                 canonProps_.insert(canon::CaptureDestination, *card);
             else
                 log_(QStringLiteral("Canon capture destination -> ") + ptp::hex(code));
             then();
         });
}

} // namespace lumivare::host
