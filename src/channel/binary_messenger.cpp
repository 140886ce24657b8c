/*
 * Connects two ends in one process by posting each message, and each answer, as a queued call on
 * the link object. The link owns both ends, and each end holds a plain pointer to its peer and a
 * table of handlers by channel name. A message goes from send on one end to deliver on the other,
 * which looks up the handler or answers with empty bytes.
 */
#include "channel/binary_messenger.h"

#include <QMetaObject>
#include <QPointer>

namespace lumivare::channel {

class MessengerLink::End final : public BinaryMessenger {
public:
    explicit End(MessengerLink *link) : link_(link) {}

    void connectTo(End *peer) { peer_ = peer; }

    void send(const QString &channel, const QByteArray &message, BinaryReply reply) override
    {
        QPointer<MessengerLink> link(link_);
        End *peer = peer_;
        QMetaObject::invokeMethod(
            link_,
            [link, peer, channel, message, reply = std::move(reply)]() mutable {
                // Both ends die with the link, so this check must come before peer is touched.
                if (!link)
                    return;
                // The answer travels back through the event loop as well.
                BinaryReply answer = [link, reply = std::move(reply)](const QByteArray &bytes) {
                    // Senders that want no answer pass an empty function, which must not be
                    // called.
                    if (!reply)
                        return;
                    QMetaObject::invokeMethod(
                        link.data(),
                        [link, reply, bytes] {
                            if (link)
                                reply(bytes);
                        },
                        Qt::QueuedConnection);
                };
                peer->deliver(channel, message, std::move(answer));
            },
            Qt::QueuedConnection);
    }

    void setMessageHandler(const QString &channel, BinaryHandler handler) override
    {
        // Erased rather than stored empty, so a handler found by deliver can be called without a
        // further test.
        if (handler)
            handlers_[channel] = std::move(handler);
        else
            handlers_.erase(channel);
    }

private:
    void deliver(const QString &channel, const QByteArray &message, BinaryReply answer)
    {
        const auto it = handlers_.find(channel);
        if (it == handlers_.end()) {
            answer(QByteArray());
            return;
        }
        // Copy: the handler may replace itself.
        BinaryHandler handler = it->second;
        handler(message, std::move(answer));
    }

    MessengerLink *link_;
    End *peer_ = nullptr;
    std::map<QString, BinaryHandler> handlers_;
};

MessengerLink::MessengerLink() : app_(std::make_unique<End>(this)), host_(std::make_unique<End>(this))
{
    app_->connectTo(host_.get());
    host_->connectTo(app_.get());
}

// Defined here because End is incomplete in the header and unique_ptr needs the full type to
// delete it.
MessengerLink::~MessengerLink() = default;

BinaryMessenger &MessengerLink::appSide()
{
    return *app_;
}

BinaryMessenger &MessengerLink::hostSide()
{
    return *host_;
}

} // namespace lumivare::channel
