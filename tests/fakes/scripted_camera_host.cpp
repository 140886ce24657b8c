#include "fakes/scripted_camera_host.h"

#include "channel/protocol.h"

#include <QVariantMap>

namespace lumivare::testing {

namespace wire = protocol::camera;

ScriptedCameraHost::ScriptedCameraHost(channel::BinaryMessenger &hostSide)
    : methods_(hostSide, wire::kMethodChannel), events_(hostSide, wire::kEventChannel)
{
    methods_.setHandler(
        [this](const channel::MethodCall &call, channel::MethodResult result) { handle(call, result); });
}

void ScriptedCameraHost::script(const QString &method, CameraAnswer answer)
{
    scripted_[method].push_back(std::move(answer));
}

bool ScriptedCameraHost::release(const QString &method, const QVariant &value)
{
    auto it = held_.find(method);
    if (it == held_.end() || it->empty())
        return false;
    channel::MethodResult result = it->front();
    it->pop_front();
    result.success(value);
    return true;
}

int ScriptedCameraHost::heldCount(const QString &method) const
{
    const auto it = held_.constFind(method);
    return it == held_.constEnd() ? 0 : static_cast<int>(it->size());
}

void ScriptedCameraHost::setVideoInputs(const QList<std::pair<QString, QString>> &idsAndNames)
{
    videoInputs_.clear();
    for (const auto &[id, name] : idsAndNames)
        videoInputs_.append(QVariantMap{{wire::argument::id, id}, {wire::argument::name, name}});
}

QStringList ScriptedCameraHost::methodNames() const
{
    QStringList names;
    for (const channel::MethodCall &call : calls_)
        names << call.method;
    return names;
}

int ScriptedCameraHost::callCount(const QString &method) const
{
    return static_cast<int>(methodNames().count(method));
}

void ScriptedCameraHost::handle(const channel::MethodCall &call, channel::MethodResult result)
{
    calls_.append(call);
    // Like the plug-in, the destination is taken from any method's arguments.
    const QVariant destination = call.arguments.toMap().value(wire::argument::destination);
    if (call.arguments.typeId() == QMetaType::QVariantMap && destination.typeId() == QMetaType::QString)
        destination_ = destination.toString();

    auto it = scripted_.find(call.method);
    if (it == scripted_.end() || it->empty()) {
        answerByDefault(call, result);
        return;
    }
    const CameraAnswer answer = it->front();
    it->pop_front();
    switch (answer.kind) {
    case CameraAnswer::Kind::value:
        result.success(answer.value);
        break;
    case CameraAnswer::Kind::error:
        result.error(answer.code, answer.message);
        break;
    case CameraAnswer::Kind::notImplemented:
        result.notImplemented();
        break;
    case CameraAnswer::Kind::held:
        held_[call.method].push_back(result);
        break;
    }
}

void ScriptedCameraHost::answerByDefault(const channel::MethodCall &call, channel::MethodResult &result)
{
    const QString &method = call.method;
    if (method == wire::method::start) {
        if (!started_)
            sendLog(QString::fromUtf8("Waiting for camera… saving to ") + destination_);
        started_ = true;
        sendStatus(wire::status::waiting);
        result.success();
    } else if (method == wire::method::setDestination) {
        sendLog("Saving to " + destination_);
        result.success();
    } else if (method == wire::method::videoInputs) {
        result.success(videoInputs_);
    } else if (method == wire::method::startLiveView || method == wire::method::stopLiveView ||
               method == wire::method::startHdmi || method == wire::method::stopHdmi ||
               method == wire::method::capture) {
        result.success();
    } else {
        result.notImplemented();
    }
}

void ScriptedCameraHost::sendEvent(const QVariantMap &event)
{
    events_.send(event);
}

void ScriptedCameraHost::sendStatus(const QString &status, const QVariantMap &keys)
{
    QVariantMap event = keys;
    event.insert(wire::key::type, wire::event::status);
    event.insert(wire::key::status, status);
    sendEvent(event);
}

void ScriptedCameraHost::sendLog(const QString &message)
{
    sendEvent({{wire::key::type, wire::event::log}, {wire::key::message, message}});
}

void ScriptedCameraHost::sendShot(const QString &path)
{
    sendEvent({{wire::key::type, wire::event::shot}, {wire::key::path, path}});
}

void ScriptedCameraHost::sendLiveViewFrame(const QByteArray &jpeg)
{
    sendEvent({{wire::key::type, wire::event::liveView}, {wire::key::jpeg, jpeg}});
}

void ScriptedCameraHost::sendLiveViewEnd(const QString &error)
{
    sendEvent({{wire::key::type, wire::event::liveView}, {wire::key::active, false}, {wire::key::error, error}});
}

void ScriptedCameraHost::sendHdmiFrame(const QByteArray &jpeg)
{
    sendEvent({{wire::key::type, wire::event::hdmi}, {wire::key::jpeg, jpeg}});
}

void ScriptedCameraHost::sendHdmiEnd(const std::optional<QString> &error)
{
    QVariantMap event{{wire::key::type, wire::event::hdmi}, {wire::key::active, false}};
    if (error)
        event.insert(wire::key::error, *error);
    sendEvent(event);
}

void ScriptedCameraHost::sendStreamError(const QString &code, const QString &message)
{
    events_.sendError(code, message);
}

} // namespace lumivare::testing
