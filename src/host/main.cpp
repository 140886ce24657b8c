/*
 * Builds the window and the two host ends of the messenger link, then starts the app on the other
 * end and runs the event loop.
 */
#include "app/entry.h"
#include "base/message_handler.h"
#include "channel/binary_messenger.h"
#include "host/camera/bridge/zelk_camera_plugin.h"
#include "host/main_window.h"
#include "host/maker_tethers.h"
#include "host/window_channel.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before anything can log: the App runs in this process and logs through the same handler.
    lumivare::logging::installMessageHandler();
    QApplication application(argc, argv);
    QApplication::setApplicationName("Lumivare");
    QApplication::setApplicationDisplayName("Lumivare");

    // Declared before the objects that use its sides, so it is destroyed after them.
    lumivare::channel::MessengerLink link;
    lumivare::host::MainWindow window;
    lumivare::host::WindowChannel windowChannel(link.hostSide(), window);
    lumivare::host::ZelkCameraPlugin cameraPlugin(link.hostSide(), lumivare::host::makerTethers());
    lumivare::startApp(link.appSide(), window);
    window.show();
    return QApplication::exec();
}
