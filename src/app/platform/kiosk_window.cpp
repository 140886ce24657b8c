/*
 * Sends the lock state to the host over the window channel and waits for the reply, whose value is
 * not used.
 */
#include "platform/kiosk_window.h"

#include "channel/method_channel.h"
#include "channel/protocol.h"
#include "platform/platform_log.h"

#include <QDebug>

namespace lumivare {

KioskWindow::KioskWindow(channel::BinaryMessenger &messenger) : messenger_(messenger) {}

QCoro::Task<> KioskWindow::lock(bool on)
{
    channel::MethodChannel channel(messenger_, protocol::window::kChannel);
    try {
        // The channel object lives in the coroutine's frame and so lasts through the wait; the
        // messenger must outlast it too.
        co_await channel.invoke(protocol::window::method::setKiosk, on);
    } catch (const channel::NotImplementedError &) {
        // A host without the window channel: nothing to lock.
    } catch (const channel::ChannelError &e) {
        qCDebug(lcPlatform).noquote().nospace() << "Kiosk window: " << e.message();
    }
}

} // namespace lumivare
