#pragma once

#include "channel/binary_messenger.h"
#include "channel/event_channel.h"
#include "channel/method_channel.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <optional>

namespace lumivare::testing {

// One scripted answer to a camera method.
struct CameraAnswer {
    enum class Kind { value, error, notImplemented, held };
    Kind kind = Kind::value;
    QVariant value;
    QString code;
    QString message;

    static CameraAnswer success(QVariant value = {}) { return {Kind::value, std::move(value), {}, {}}; }
    static CameraAnswer failure(QString code, QString message)
    {
        return {Kind::error, {}, std::move(code), std::move(message)};
    }
    static CameraAnswer missing() { return {Kind::notImplemented, {}, {}, {}}; }
    // Not answered until release().
    static CameraAnswer held() { return {Kind::held, {}, {}, {}}; }
};

// The host's camera plug-in as the application sees it over the two camera channels, driven by
// the test. Methods answer as the
// plug-in does with no camera attached (null; `videoInputs` the inputs set here; unknown
// methods not-implemented) unless an answer is scripted; `start` logs and sends "waiting" as the
// plug-in does. Events go out in the plug-in's shapes and queue until the application listens.
class ScriptedCameraHost {
public:
    explicit ScriptedCameraHost(channel::BinaryMessenger &hostSide);

    // The answers of the next calls of `method`, in order; later calls get the default again.
    void script(const QString &method, CameraAnswer answer);
    // Answers the oldest held call of `method` with a value; false when none is held.
    bool release(const QString &method, const QVariant &value = {});
    int heldCount(const QString &method) const;

    void setVideoInputs(const QList<std::pair<QString, QString>> &idsAndNames);

    const QList<channel::MethodCall> &calls() const { return calls_; }
    QStringList methodNames() const;
    int callCount(const QString &method) const;
    // The last "destination" given with any method.
    const QString &destination() const { return destination_; }

    void sendEvent(const QVariantMap &event);
    void sendStatus(const QString &status, const QVariantMap &keys = {});
    void sendLog(const QString &message);
    void sendShot(const QString &path);
    void sendLiveViewFrame(const QByteArray &jpeg);
    void sendLiveViewEnd(const QString &error);
    void sendHdmiFrame(const QByteArray &jpeg);
    // Without an error text the "error" key is left out.
    void sendHdmiEnd(const std::optional<QString> &error);
    void sendStreamError(const QString &code, const QString &message);
    bool hasListener() const { return events_.hasListener(); }

private:
    void handle(const channel::MethodCall &call, channel::MethodResult result);
    void answerByDefault(const channel::MethodCall &call, channel::MethodResult &result);

    channel::MethodChannel methods_;
    channel::EventSink events_;
    QList<channel::MethodCall> calls_;
    QMap<QString, std::deque<CameraAnswer>> scripted_;
    QMap<QString, std::deque<channel::MethodResult>> held_;
    QVariantList videoInputs_;
    QString destination_;
    bool started_ = false;
};

} // namespace lumivare::testing
