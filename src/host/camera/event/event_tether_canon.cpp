// The Canon side of the event tether. The Canon EOS operations (its event queue and the
// properties it reports, remote capture, viewfinder live view) belong here; until they are in,
// every Canon camera is watched as one without EOS events is: by comparing its file list, with
// neither remote capture nor live view.
#include "host/camera/event/event_tether.h"

namespace lumivare::host {

namespace {

// Stands in for the viewfinder source while live view is reported as not supported; the loop
// never asks it for anything then.
class NoLiveView final : public LiveViewSource {
public:
    void begin(ErrorCompletion completion) override
    {
        completion(QStringLiteral("Live view is not supported by this camera"));
    }
    void frame(std::function<void(LiveViewFrame)> completion) override
    {
        completion(LiveViewFrame::failed(QStringLiteral("Live view is not supported by this camera")));
    }
    void end(std::function<void()> completion) override { completion(); }
};

} // namespace

std::shared_ptr<LiveViewSource> EventTether::makeCanonLiveView()
{
    return std::make_shared<NoLiveView>();
}

void EventTether::canonStartUp()
{
    liveView_->setSupported(false);
    shutter_.setSupported(false);
    log_(QStringLiteral("Canon without EOS events: checking the card for new files"));
    beginPolling();
}

QList<quint32> EventTether::canonEvents(const QByteArray &)
{
    return {}; // no Canon event queue is read (eventOp stays none)
}

void EventTether::canonTrigger()
{
    // Not reached: the capture control refuses while remote capture is not supported.
    shutter_.finish(QStringLiteral("Remote capture is not supported by this camera"));
}

} // namespace lumivare::host
