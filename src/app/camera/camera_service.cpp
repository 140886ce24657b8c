/*
 * Turns plug-in events into camera state and signals, and runs live view through coroutines that
 * wait for the plug-in's answers. Events enter at onEvent, which passes them on by type.
 * startLiveView tries startHdmi first and falls back to USB; firstFrame_ joins that waiting start
 * to onHdmiEvent, which completes it. stopLiveView raises liveViewGeneration_, and a start
 * compares its own copy after waiting to learn that it was stopped. liveViewWanted_ outlasts a
 * lost camera, so that onStatus can restart live view once the camera is ready again.
 */
#include "camera/camera_service.h"

#include "base/errors.h"
#include "base/log_file.h"
#include "channel/protocol.h"
#include "l10n/tr.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QPointer>

#include <string>

namespace lumivare {

namespace wire = protocol::camera;

namespace {

Q_LOGGING_CATEGORY(lcCamera, "lumivare.camera")

// An event that does not have the shape the plug-in promises; it changes nothing.
class BadEvent : public Error {
public:
    explicit BadEvent(const std::string &what) : Error(QString::fromStdString(what)) {}
};

// True just for a real bool. A missing value would also turn into false through toBool(), and an
// event without the key must not end live view.
bool isFalse(const QVariant &value)
{
    return value.typeId() == QMetaType::Bool && !value.toBool();
}

bool isBytes(const QVariant &value)
{
    return value.typeId() == QMetaType::QByteArray;
}

// A value of another type gives none and is not converted, so a number does not pass as a name or
// an error text.
std::optional<QString> optionalText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return std::nullopt;
}

QString requiredText(const QVariantMap &event, const QString &key)
{
    const QVariant value = event.value(key);
    if (value.typeId() != QMetaType::QString)
        throw BadEvent(QStringLiteral("\"%1\" is not a text").arg(key).toStdString());
    return value.toString();
}

// A method answer: null for success, else the plug-in's error text.
std::optional<QString> resultText(const QVariant &answer)
{
    if (answer.isNull())
        return std::nullopt;
    if (answer.typeId() == QMetaType::QString)
        return answer.toString();
    // An answer of an unexpected type counts as a failure, so it is not mistaken for a successful
    // call.
    return l10n::tr(QStringLiteral("The camera plug-in gave an answer that is not a text"));
}

QString errorText(const channel::ChannelError &error)
{
    return error.message().isEmpty() ? error.code() : error.message();
}

// Built outside the coroutines: GCC 12 cannot compile a braced list inside a coroutine body.
QVariantMap destinationArguments(const QString &destination)
{
    return QVariantMap{{wire::argument::destination, destination}};
}

QVariantMap hdmiArguments(const QString &id, double aspect)
{
    return QVariantMap{{wire::argument::id, id}, {wire::argument::aspect, aspect}};
}

QString stoppedText()
{
    return l10n::tr(QStringLiteral("Live view was stopped"));
}

// Lower-case words in the names of common HDMI capture devices, tested in this order.
const char *const kCaptureCardWords[] = {"cam link", "camlink", "capture", "hdmi",   "elgato",       "avermedia",
                                         "magewell", "ezcap",   "ugreen",  "ms2109", "video grabber"};

} // namespace

CameraService::CameraService(channel::BinaryMessenger &messenger, Clock &clock, QObject *parent)
    : QObject(parent), clock_(clock), methods_(messenger, wire::kMethodChannel), events_(messenger, wire::kEventChannel)
{
    events_.listen(
        [this](const QVariant &event) {
            // A rejected event ends here as a warning; the exception must not travel on into the
            // channel code that made the call.
            try {
                onEvent(event);
            } catch (const std::exception &e) {
                qCWarning(lcCamera).noquote() << "event rejected:" << e.what();
            }
        },
        [this](const channel::ChannelError &error) {
            addLog(QStringLiteral("Camera bridge error: ") + errorText(error));
        });
}

// Completing the wait only queues the resumption, so the coroutine goes on after this destructor
// and its QPointer reads null by then.
CameraService::~CameraService()
{
    // A start waiting for its first frame wakes up, finds the service gone and ends.
    endFirstFrameWait(false);
}

void CameraService::setHdmiInput(const QString &input)
{
    if (input == hdmiInput_)
        return;
    hdmiInput_ = input;
    emit changed();
}

bool CameraService::liveViewPossible() const
{
    // Unknown support does not equal false, so live view counts as possible until a ready status
    // rules it out.
    return !(supportsLiveView_ == false && hdmiInput_ == QLatin1String("off"));
}

// ---- methods -----------------------------------------------------------------------------------

QCoro::Task<> CameraService::start(QString destination)
{
    co_await methods_.invoke(wire::method::start, destinationArguments(destination));
}

QCoro::Task<> CameraService::setDestination(QString destination)
{
    co_await methods_.invoke(wire::method::setDestination, destinationArguments(destination));
}

// The parameters are taken by value because the coroutine frame must keep them while the answer is
// awaited, after the caller's temporaries are gone. The missing method is caught ahead of the
// general channel error so that it gets the caller's own text.
QCoro::Task<std::optional<QString>> CameraService::callForText(QString method, QVariant arguments,
                                                               QString missingPluginText)
{
    try {
        const QVariant answer = co_await methods_.invoke(method, arguments);
        co_return resultText(answer);
    } catch (const channel::NotImplementedError &) {
        co_return missingPluginText;
    } catch (const channel::ChannelError &e) {
        co_return errorText(e);
    }
}

QCoro::Task<std::optional<QString>> CameraService::capture()
{
    return callForText(wire::method::capture, {}, l10n::tr(QStringLiteral("Remote capture is not supported on Linux")));
}

QCoro::Task<QList<VideoInput>> CameraService::videoInputs()
{
    QVariant answer;
    try {
        answer = co_await methods_.invoke(wire::method::videoInputs);
    } catch (const channel::ChannelError &) {
        // A channel error reads as an empty list, so startHdmi finds no input and live view goes
        // on to USB.
        co_return QList<VideoInput>();
    }
    QList<VideoInput> inputs;
    if (answer.typeId() != QMetaType::QVariantList)
        co_return inputs;
    for (const QVariant &item : answer.toList()) {
        // An item that is not a map is skipped without losing the rest; a missing id or name
        // becomes an empty text.
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap map = item.toMap();
        inputs.append(VideoInput{map.value(wire::argument::id).toString(), map.value(wire::argument::name).toString()});
    }
    co_return inputs;
}

std::optional<VideoInput> CameraService::pickHdmiInput(const QList<VideoInput> &inputs, const QString &setting)
{
    if (setting == QLatin1String("off"))
        return std::nullopt;
    if (setting == QLatin1String("auto")) {
        // The first input in list order that contains any of the words wins, whichever word it is.
        // With "Integrated Camera" and "Cam Link 4K" the first matches none, and the second
        // matches as "cam link 4k".
        for (const VideoInput &input : inputs) {
            const QString name = input.name.toLower();
            for (const char *word : kCaptureCardWords)
                if (name.contains(QLatin1String(word)))
                    return input;
        }
        return std::nullopt;
    }
    // The id must match exactly. When the chosen device is not plugged in the result is none, not
    // some other card.
    for (const VideoInput &input : inputs)
        if (input.id == setting)
            return input;
    return std::nullopt;
}

// ---- live view ---------------------------------------------------------------------------------

QCoro::Task<std::optional<QString>> CameraService::startLiveView(bool usb)
{
    // Live view that already runs counts as success, even when `usb` asks for the other source.
    if (liveViewActive_)
        co_return std::nullopt;
    QPointer<CameraService> self(this);
    // Taken before the first wait. If this start holds 4 and a stop raises the member to 5, the
    // late answer finds the difference and leaves live view off.
    const quint64 generation = liveViewGeneration_;
    if (!usb) {
        const bool hdmi = co_await startHdmi(generation);
        // self is tested first, because the comparison reads a member and the service may have
        // been destroyed during the wait.
        if (!self || generation != liveViewGeneration_)
            co_return stoppedText();
        if (hdmi)
            co_return std::nullopt;
    }
    const std::optional<QString> result = co_await callForText(
        wire::method::startLiveView, {}, l10n::tr(QStringLiteral("Live view is not supported on Linux")));
    // A stop while the camera was starting has already told the plug-in; the late answer must
    // not switch live view back on.
    if (!self || generation != liveViewGeneration_)
        co_return stoppedText();
    if (!result) {
        liveViewActive_ = true;
        liveViewSource_ = LiveViewSource::usb;
        // Set only on success, so a first start that fails is not retried by onStatus. A failed
        // restart leaves it set from before, and the next ready status tries again.
        liveViewWanted_ = true;
        emit changed();
    } else {
        note(QStringLiteral("Live view: ") + *result);
    }
    co_return result;
}

// True once a first HDMI frame has arrived. False sends the caller on to USB, or, after a stop,
// into its own generation check.
QCoro::Task<bool> CameraService::startHdmi(quint64 generation)
{
    if (hdmiInput_ == QLatin1String("off")) {
        setHdmiProblem(std::nullopt);
        co_return false;
    }
    QPointer<CameraService> self(this);
    const QList<VideoInput> inputs = co_await videoInputs();
    if (!self || generation != liveViewGeneration_)
        co_return false;
    const std::optional<VideoInput> input = pickHdmiInput(inputs, hdmiInput_);
    if (!input) {
        setHdmiProblem(std::nullopt);
        co_return false;
    }

    // Registered before the start is sent, because a frame may come in ahead of the answer. Copies
    // of a PendingAnswer share one state, so such an early completion is kept and the wait below
    // ends at once.
    PendingAnswer<bool> firstFrame;
    firstFrame_ = firstFrame;
    hdmiStarting_ = true;
    std::optional<QString> failure;
    try {
        failure = co_await callForText(wire::method::startHdmi, hdmiArguments(input->id, hdmiAspect_),
                                       l10n::tr(QStringLiteral("HDMI live view is not supported on Linux")));
    } catch (...) {
        // Clears the members only while they belong to this start; after a stop they may already
        // be those of a newer one.
        if (self && generation == liveViewGeneration_) {
            hdmiStarting_ = false;
            firstFrame_.reset();
        }
        throw;
    }
    // After a stop, stopLiveView has cleared the start and stopped the capture itself.
    if (!self || generation != liveViewGeneration_)
        co_return false;
    if (failure) {
        hdmiStarting_ = false;
        firstFrame_.reset();
        note(QStringLiteral("HDMI live view (") + input->name + QStringLiteral("): ") + *failure +
             QStringLiteral(". Using USB."));
        setHdmiProblem(HdmiProblem{input->name, false, *failure});
        co_return false;
    }

    // The eight seconds begin after the plug-in's answer, so a slow start does not use them up.
    // The lambda holds its own copy of the answer and does not touch the service. Whichever comes
    // first decides: a frame, an ended event, a stop or this timeout.
    firstFrameTimer_ = clock_.singleShot(kHdmiFirstFrameWait, [firstFrame]() mutable { firstFrame.complete(false); });
    const bool picture = co_await firstFrame;
    if (!self || generation != liveViewGeneration_)
        co_return false;
    hdmiStarting_ = false;
    // Still set when the timer ended the wait; a frame or an ended event has already cleared it
    // through endFirstFrameWait.
    firstFrame_.reset();
    firstFrameTimer_.reset();

    if (picture) {
        liveViewActive_ = true;
        liveViewSource_ = LiveViewSource::hdmi;
        hdmiInputName_ = input->name;
        hdmiProblem_.reset();
        liveViewWanted_ = true;
        // addLog emits changed(), so the state above has to be complete before this call and needs
        // no emit of its own.
        addLog(QStringLiteral("Live view over HDMI: ") + input->name);
        co_return true;
    }
    // The plug-in accepted this start, so its capture is ended before the caller turns to USB.
    co_await stopHdmi();
    if (!self)
        co_return false;
    note(QStringLiteral("HDMI live view: no picture from ") + input->name +
         QStringLiteral(" (is the camera on, with HDMI output?). Using USB."));
    setHdmiProblem(HdmiProblem{input->name, true, QStringLiteral("no picture")});
    co_return false;
}

QCoro::Task<> CameraService::stopLiveView()
{
    // Holds back a restart that is already queued, since restartLiveView tests this flag when its
    // turn comes.
    liveViewWanted_ = false;
    ++liveViewGeneration_;
    // Copied before the reset below, because it decides which plug-in method ends live view. The
    // state is cleared before the first wait, so frames that arrive during the stop are no longer
    // published.
    const std::optional<LiveViewSource> source = liveViewSource_;
    // An HDMI start under way is stopped like a running HDMI live view.
    const bool hdmiStarting = hdmiStarting_;
    if (hdmiStarting) {
        hdmiStarting_ = false;
        firstFrameTimer_.reset();
        endFirstFrameWait(false);
    }
    liveViewSource_.reset();
    hdmiInputName_.reset();
    if (liveViewActive_) {
        liveViewActive_ = false;
        emit changed();
    }
    // The USB branch also runs when nothing is active: a USB start that still awaits its answer
    // has no flag of its own, and the plug-in must be told to stop it.
    if (source == LiveViewSource::hdmi || hdmiStarting)
        co_await stopHdmi();
    else
        co_await methods_.invoke(wire::method::stopLiveView);
}

// A plug-in without this method has no HDMI capture to end, so that case is ignored; other channel
// errors reach the caller.
QCoro::Task<> CameraService::stopHdmi()
{
    try {
        co_await methods_.invoke(wire::method::stopHdmi);
    } catch (const channel::NotImplementedError &) {
    }
}

void CameraService::endFirstFrameWait(bool picture)
{
    // onHdmiEvent calls this for each frame; after the first one there is no wait left and the
    // call does nothing.
    if (!firstFrame_)
        return;
    PendingAnswer<bool> firstFrame = *firstFrame_;
    firstFrame_.reset();
    firstFrame.complete(picture);
}

void CameraService::restartLiveView()
{
    if (!liveViewWanted_)
        return; // stopped before the restart came round
    // Started and left to finish; a failure only reaches the debug output.
    [](QPointer<CameraService> self) -> QCoro::Task<> {
        // self is a parameter and not a capture: parameters live in the coroutine frame, while a
        // capture would vanish with the temporary lambda at the first wait.
        if (!self)
            co_return;
        try {
            // HDMI is tried first again, even if USB was the source before the camera went away.
            co_await self->startLiveView(false);
        } catch (const std::exception &e) {
            qCWarning(lcCamera).noquote() << "live view restart:" << e.what();
        }
    }(this);
}

void CameraService::setHdmiProblem(std::optional<HdmiProblem> problem)
{
    if (problem == hdmiProblem_)
        return;
    hdmiProblem_ = std::move(problem);
    emit changed();
}

// ---- log ---------------------------------------------------------------------------------------

void CameraService::addLog(const QString &line)
{
    log_.append(line);
    // With 501 lines the single oldest one is dropped.
    if (log_.size() > kMaxLogLines)
        log_.remove(0, log_.size() - kMaxLogLines);
    emit changed();
}

void CameraService::note(const QString &text)
{
    addLog(text);
    appendToLogFile(text, clock_.now());
}

// ---- events ------------------------------------------------------------------------------------

void CameraService::onEvent(const QVariant &event)
{
    if (event.typeId() != QMetaType::QVariantMap)
        throw BadEvent("an event that is not a map");
    const QVariantMap map = event.toMap();
    // An event of a type not listed here is ignored without a warning, unlike one that is
    // malformed.
    const QString type = optionalText(map.value(wire::key::type)).value_or(QString());
    if (type == wire::event::status) {
        onStatus(map);
    } else if (type == wire::event::liveView) {
        onLiveViewEvent(map);
    } else if (type == wire::event::hdmi) {
        onHdmiEvent(map);
    } else if (type == wire::event::shot) {
        const QString path = requiredText(map, wire::key::path);
        // The path is captured by value because the event map is gone when the queued call runs;
        // Qt drops the call if the service is destroyed first.
        QMetaObject::invokeMethod(
            this, [this, path] { emit shot(path); }, Qt::QueuedConnection);
    } else if (type == wire::event::log) {
        addLog(requiredText(map, wire::key::message));
    }
}

void CameraService::onStatus(const QVariantMap &event)
{
    // The status is checked before the first assignment, so a malformed event leaves the old state
    // whole.
    const std::optional<CameraStatus> status = cameraStatusFromName(requiredText(event, wire::key::status));
    if (!status)
        throw BadEvent("a status that names no camera status");
    status_ = *status;
    // Name and error are replaced by every status, so one that lacks them clears the old texts.
    cameraName_ = optionalText(event.value(wire::key::name));
    error_ = optionalText(event.value(wire::key::error));
    if (status_ == CameraStatus::ready) {
        const QVariant liveView = event.value(wire::key::supportsLiveView);
        const QVariant capture = event.value(wire::key::canCapture);
        // A ready status without this flag keeps what is known; any other status makes it unknown
        // again.
        if (liveView.typeId() == QMetaType::Bool)
            supportsLiveView_ = liveView.toBool();
        if (capture.typeId() == QMetaType::Bool)
            canCapture_ = capture.toBool();
        if (liveViewWanted_ && !liveViewActive_ && supportsLiveView_ == true) {
            addLog(QStringLiteral("Camera back: restarting live view"));
            // Queued so that changed() below goes out before the restart begins.
            QMetaObject::invokeMethod(
                this, [this] { restartLiveView(); }, Qt::QueuedConnection);
        }
    } else {
        supportsLiveView_.reset();
        canCapture_.reset();
        // The capture card is not the USB camera: HDMI live view goes on without it.
        if (liveViewSource_ != LiveViewSource::hdmi) {
            // liveViewWanted_ stays set, so the next ready status can bring live view back.
            liveViewActive_ = false;
            liveViewSource_.reset();
        }
    }
    emit changed();
}

void CameraService::onLiveViewEvent(const QVariantMap &event)
{
    const QVariant jpeg = event.value(wire::key::jpeg);
    // Frames that are still under way after a stop, or while HDMI is the source, are dropped.
    const bool usbRunning = liveViewActive_ && liveViewSource_ == LiveViewSource::usb;
    if (isBytes(jpeg)) {
        if (usbRunning) {
            const QByteArray frame = jpeg.toByteArray();
            QMetaObject::invokeMethod(
                this, [this, frame] { emit liveViewFrame(frame); }, Qt::QueuedConnection);
        }
    } else if (isFalse(event.value(wire::key::active)) && usbRunning) {
        liveViewActive_ = false;
        liveViewSource_.reset();
        emit changed();
    }
}

void CameraService::onHdmiEvent(const QVariantMap &event)
{
    const QVariant jpeg = event.value(wire::key::jpeg);
    const bool hdmiRunning = liveViewActive_ && liveViewSource_ == LiveViewSource::hdmi;
    if (isBytes(jpeg)) {
        // The frame that ends the wait is not itself published: startHdmi marks HDMI as running
        // only when it resumes from the event loop.
        endFirstFrameWait(true);
        if (hdmiRunning) {
            const QByteArray frame = jpeg.toByteArray();
            QMetaObject::invokeMethod(
                this, [this, frame] { emit liveViewFrame(frame); }, Qt::QueuedConnection);
        }
    } else if (isFalse(event.value(wire::key::active))) {
        // Lets a start that is still waiting fall back to USB at once instead of sitting out the
        // timeout.
        endFirstFrameWait(false);
        if (hdmiRunning) {
            const QString reason = optionalText(event.value(wire::key::error)).value_or(QStringLiteral("no picture"));
            addLog(QStringLiteral("HDMI live view ended: ") + reason);
            liveViewActive_ = false;
            liveViewSource_.reset();
            hdmiInputName_.reset();
            emit changed();
        }
    }
}

} // namespace lumivare
