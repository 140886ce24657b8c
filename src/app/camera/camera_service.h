#pragma once

#include "base/clock.h"
#include "camera/camera_types.h"
#include "camera/pending_answer.h"
#include "channel/event_channel.h"
#include "channel/method_channel.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace lumivare {

// The application's side of the camera plug-in: the one client of the camera channels. It turns
// the plug-in's events into state (status, capabilities, live view, the camera log), publishes
// new shots and live-view frames, and wraps the plug-in's methods. Live view comes from an HDMI
// capture card when one is chosen and delivers a picture, else from the USB camera.
//
// Emits changed() on every change of its state; shot() and liveViewFrame() are delivered from
// the event loop after the event that carried them has been handled.
class CameraService : public QObject {
    Q_OBJECT
public:
    static constexpr Milliseconds kHdmiFirstFrameWait{8000};
    static constexpr int kMaxLogLines = 500;

    // Listens to the event channel at once, for the life of the service.
    CameraService(channel::BinaryMessenger &messenger, Clock &clock, QObject *parent = nullptr);
    ~CameraService() override;

    CameraStatus status() const { return status_; }
    std::optional<QString> cameraName() const { return cameraName_; }
    std::optional<QString> error() const { return error_; }
    // Oldest first, at most 500 lines.
    const QStringList &log() const { return log_; }
    // Unknown (none) until a "ready" status says so.
    std::optional<bool> supportsLiveView() const { return supportsLiveView_; }
    std::optional<bool> canCapture() const { return canCapture_; }
    bool liveViewActive() const { return liveViewActive_; }
    std::optional<LiveViewSource> liveViewSource() const { return liveViewSource_; }
    // "off", "auto" or the id of one input; kept equal to the tether settings by the controller.
    const QString &hdmiInput() const { return hdmiInput_; }
    void setHdmiInput(const QString &input);
    // The input's name while HDMI live view runs.
    std::optional<QString> hdmiInputName() const { return hdmiInputName_; }
    double hdmiAspect() const { return hdmiAspect_; }
    std::optional<HdmiProblem> hdmiProblem() const { return hdmiProblem_; }
    // False only when the camera cannot show live view and HDMI is off.
    bool liveViewPossible() const;

    // Tells the plug-in the working folder; start once, setDestination when it changes.
    // Channel failures reach the caller.
    QCoro::Task<> start(QString destination);
    QCoro::Task<> setDestination(QString destination);

    // Releases the camera's shutter: none, or the error text.
    QCoro::Task<std::optional<QString>> capture();
    // Starts live view (HDMI first unless `usb`): none, or the error text of the USB start.
    QCoro::Task<std::optional<QString>> startLiveView(bool usb = false);
    // Stops live view, also one that is still starting.
    QCoro::Task<> stopLiveView();

    // The external video capture devices; empty when the plug-in cannot list them.
    QCoro::Task<QList<VideoInput>> videoInputs();
    // The input that the setting ("off", "auto" or an id) chooses among the inputs.
    static std::optional<VideoInput> pickHdmiInput(const QList<VideoInput> &inputs, const QString &setting);

    // The application's log writer: the camera log and the shared log file.
    void note(const QString &text);

signals:
    void changed();
    // The path of a new shot saved by the plug-in.
    void shot(const QString &path);
    // One live-view picture (complete JPEG bytes) of the running source.
    void liveViewFrame(const QByteArray &jpeg);

private:
    void onEvent(const QVariant &event);
    void onStatus(const QVariantMap &event);
    void onLiveViewEvent(const QVariantMap &event);
    void onHdmiEvent(const QVariantMap &event);
    void addLog(const QString &line);
    void setHdmiProblem(std::optional<HdmiProblem> problem);
    void restartLiveView();

    QCoro::Task<bool> startHdmi(quint64 generation);
    QCoro::Task<> stopHdmi();
    // Calls a method whose answer is none or an error text; transport failures become the text.
    QCoro::Task<std::optional<QString>> callForText(QString method, QVariant arguments, QString missingPluginText);
    // Ends the first-frame wait of an HDMI start under way, if any.
    void endFirstFrameWait(bool picture);

    Clock &clock_;
    channel::MethodChannel methods_;
    channel::EventStream events_;

    CameraStatus status_ = CameraStatus::waiting;
    std::optional<QString> cameraName_;
    std::optional<QString> error_;
    QStringList log_;
    std::optional<bool> supportsLiveView_;
    std::optional<bool> canCapture_;
    bool liveViewActive_ = false;
    std::optional<LiveViewSource> liveViewSource_;
    QString hdmiInput_ = QStringLiteral("auto");
    std::optional<QString> hdmiInputName_;
    double hdmiAspect_ = 1.5;
    std::optional<HdmiProblem> hdmiProblem_;

    bool liveViewWanted_ = false;
    // Raised by every stopLiveView: a start that finds it changed after a wait was stopped.
    quint64 liveViewGeneration_ = 0;
    // An HDMI start was sent and has not ended yet (its answer or its first frame is awaited).
    bool hdmiStarting_ = false;
    std::optional<PendingAnswer<bool>> firstFrame_;
    std::unique_ptr<Timer> firstFrameTimer_;
};

} // namespace lumivare
