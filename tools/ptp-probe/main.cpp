// ptp-probe: lists the DeviceInfo and the catalogue of the USB camera that is plugged in, through
// the same device layer the program uses. Not part of the product.
//
//   ptp-probe [--wait SECONDS]
//
// Exit status: 0 when a camera was listed, 1 when none was found, 2 when its session did not open.
#include "host/platform/usb/libusb_bus.h"
#include "host/platform/usb/usb_camera_browser.h"
#include "ptp/ptp_codes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

using namespace lumivare;
using namespace lumivare::host;

namespace {

// One buffered stream serves all output. The printing code flushes after each block, so text
// appears while the event loop is still running.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QString codes(const QSet<quint16> &set)
{
    // A QSet has no dependable order; sorting makes the listings of two runs or two cameras
    // comparable.
    QList<quint16> sorted(set.cbegin(), set.cend());
    std::sort(sorted.begin(), sorted.end());
    QStringList texts;
    for (quint16 code : sorted)
        texts << ptp::hex(code);
    return texts.isEmpty() ? QStringLiteral("(none)") : texts.join(QLatin1Char(' '));
}

QString dateText(const QDateTime &date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QStringLiteral("-");
}

void printDeviceInfo(const UsbCamera &camera)
{
    const DeviceInfo &info = camera.deviceInfo();
    out() << "DeviceInfo\n"
          << "  Manufacturer:     " << info.manufacturer << '\n'
          << "  Model:            " << info.model << '\n'
          << "  Vendor extension: " << ptp::hex(info.vendorExtensionID) << ' ' << info.vendorExtension << '\n'
          << "  Can take a picture on command: " << (camera.canTakePicture() ? "yes" : "no") << '\n'
          << "  Operations: " << codes(info.operations) << '\n'
          << "  Events:     " << codes(info.events) << '\n'
          << "  Properties: " << codes(info.properties) << '\n';
    out().flush();
}

void printCatalogue(const QList<CameraFile> &files)
{
    out() << "Catalogue: " << files.size() << (files.size() == 1 ? " entry\n" : " entries\n");
    for (const CameraFile &file : files) {
        // Folders show the word in place of a size, so the columns stay the same for both kinds of
        // entry.
        out() << "  " << ptp::hex(file.storageID) << ' ' << ptp::hex(file.handle) << ' ' << ptp::hex(file.format) << ' '
              << (file.isFolder() ? QStringLiteral("folder") : QString::number(file.size)) << ' ' << file.name
              << "  captured " << dateText(file.captureDate) << '\n';
    }
    out().flush();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ptp-probe"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lists the DeviceInfo and catalogue of a USB camera."));
    parser.addHelpOption();
    QCommandLineOption waitOption(QStringLiteral("wait"), QStringLiteral("Seconds to wait for a camera (5)."),
                                  QStringLiteral("seconds"), QStringLiteral("5"));
    parser.addOption(waitOption);
    parser.process(application);
    // toInt yields 0 for text that is not a number, so "--wait abc", 0 and negative values all end
    // up as one second, not as the default of 5.
    const int waitSeconds = std::max(1, parser.value(waitOption).toInt());

    // Log lines go to stderr so that stdout carries just the listing and can be redirected on its
    // own.
    const LogFunction log = [](const QString &line) { QTextStream(stderr) << "log: " << line << '\n'; };
    auto bus = std::make_shared<LibusbBus>(Clock::system(), log);
    UsbCameraBrowser browser(bus, Clock::system(), log);
    // Holds the first camera found and thereby marks the search as over. The timer and both
    // browser callbacks capture it by reference, which works because main stays inside exec()
    // while they run.
    std::shared_ptr<UsbCamera> probed;

    // The time limit covers finding a camera, not reading it: once one is being probed, the timer
    // does nothing, however long the catalogue takes.
    QTimer::singleShot(waitSeconds * 1000, &application, [&] {
        if (probed)
            return;
        out() << "No USB camera found. Plug one in, switch it on and set its USB mode to PTP (PC connection or "
                 "tethering); if it is plugged in, see the README for the udev rule and for the desktop photo "
                 "importer that may hold it.\n";
        out().flush();
        QCoreApplication::exit(1);
    });

    browser.start({
        [&](const std::shared_ptr<UsbCamera> &camera) {
            // Only the first camera is examined; further ones are ignored, also after the first
            // has been listed.
            if (probed)
                return;
            probed = camera;
            out() << "Camera: " << (camera->name().isEmpty() ? QStringLiteral("?") : camera->name()) << "  (USB "
                  << ptp::hex(camera->vendorId()) << ':' << ptp::hex(camera->productId()) << ", " << camera->id()
                  << ")\n";
            out().flush();
            // Set before openSession, so the handler is in place however early the catalogue
            // completes. Status 0 is given only from the callback of closeSession, so the program
            // does not quit before the session has been dealt with.
            camera->setOnCatalogueComplete([camera] {
                printCatalogue(camera->catalogue());
                camera->closeSession([] { QCoreApplication::exit(0); });
            });
            camera->openSession([camera](ErrorText error) {
                if (error) {
                    out() << "The session did not open: " << *error << '\n';
                    out().flush();
                    QCoreApplication::exit(2);
                    return;
                }
                // Success does not end the program here; it keeps running until the catalogue
                // handler or an unplugged camera ends it.
                printDeviceInfo(*camera);
            });
        },
        [&](const std::shared_ptr<UsbCamera> &camera) {
            // Removal matters only for the camera being probed. It ends the run with status 2, the
            // same as a session that did not open.
            if (camera != probed)
                return;
            out() << "The camera was unplugged.\n";
            out().flush();
            QCoreApplication::exit(2);
        },
    });
    // The status is the number passed to QCoreApplication::exit by whichever callback ends the
    // loop.
    return QCoreApplication::exec();
}
