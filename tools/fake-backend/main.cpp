// Runs the fake studio backend on its own, so that a person can point the kiosk at it:
//   lumivare-fake-backend [--port 8787] [--key KEY]
// then set "apiBase" in the kiosk settings (or the build setting LUMIVARE_STUDIO_API_BASE) to
// the address it prints. The kiosk signs in through the device link; the approval page opens
// in the browser and approves with one click.
#include "fakes/fake_studio_backend.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QImage>
#include <QTextStream>

using lumivare::testing::FakeStudioBackend;

namespace {

// A 1200 x 1800 frame: white with two transparent windows, one above the other.
QByteArray framePng()
{
    // The alpha channel of this format is what lets the windows be transparent. The size has to
    // agree with the width and height that seed() lists for this frame.
    QImage image(1200, 1800, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // These rectangles repeat the slots listed in seed(), so a change to one needs the same change
    // in the other. QRect's right() and bottom() are the last pixel inside, hence the <= in the
    // loops: the first window covers x 100 to 1099 and y 100 to 849, the second y 950 to 1699,
    // which leaves 100 white pixels on every side and between the two.
    for (const QRect &window : {QRect(100, 100, 1000, 750), QRect(100, 950, 1000, 750)})
        for (int y = window.top(); y <= window.bottom(); ++y)
            for (int x = window.left(); x <= window.right(); ++x)
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Gives the backend two orders and one frame, so that a kiosk has a PIN to enter and a frame to
// choose.
void seed(FakeStudioBackend &backend)
{
    FakeStudioBackend::Order order;
    order.pin = QStringLiteral("123456");
    order.customerName = QStringLiteral("Nguyễn Văn An");
    order.packageName = QStringLiteral("Photo booth 30 minutes");
    order.people = 2;
    order.minutes = 30;
    order.prints = 2;
    order.total = 350000;
    order.drive.originalsId = QStringLiteral("originals");
    order.drive.editedId = QStringLiteral("edited");
    order.drive.account = backend.driveAccount;
    backend.addOrder(order);

    // The copy is taken after the drive fields are filled in, so both orders share the same folder
    // ids and account. Only the PIN, the name and the minutes differ.
    FakeStudioBackend::Order quick = order;
    quick.pin = QStringLiteral("246810");
    quick.customerName = QStringLiteral("Trần Thị Bình");
    quick.minutes = 5;
    backend.addOrder(quick);

    // The path served here has to stay the same as the imageUrl of the frame entry below.
    backend.serveFile(QStringLiteral("/frames/two-up.png"), framePng());
    backend.frames.append(
        QJsonObject{{"id", "two-up"},
                    {"name", "Two up"},
                    {"category", "Basic"},
                    {"width", 1200},
                    {"height", 1800},
                    {"slots", QJsonArray{QJsonObject{{"x", 100}, {"y", 100}, {"w", 1000}, {"h", 750}},
                                         QJsonObject{{"x", 100}, {"y", 950}, {"w", 1000}, {"h", 750}}}},
                    {"imageUrl", "/frames/two-up.png"}});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumivare-fake-backend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A fake studio backend on 127.0.0.1 for the Lumivare kiosk."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (default 8787)."),
                                        QStringLiteral("port"), QStringLiteral("8787"));
    const QCommandLineOption keyOption(QStringLiteral("key"),
                                       QStringLiteral("A kiosk key to accept besides those of device links."),
                                       QStringLiteral("key"));
    parser.addOption(portOption);
    parser.addOption(keyOption);
    parser.process(application);

    QTextStream out(stdout);
    bool portOk = false;
    // Text that is not a number, or a negative one, clears portOk. The upper bound matters because
    // of the cast to quint16 below: 65536 would wrap to 0.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        QTextStream(stderr) << "Not a port: " << parser.value(portOption) << Qt::endl;
        return 2;
    }
    FakeStudioBackend backend;
    // A port that cannot be opened ends with status 1, a bad argument with 2, so a script can tell
    // them apart.
    if (!backend.listen(quint16(port))) {
        QTextStream(stderr) << "Cannot listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }
    // The option has no default, so without this test an absent --key would add an empty string as
    // a key.
    if (parser.isSet(keyOption))
        backend.addKioskKey(parser.value(keyOption));
    seed(backend);

    out << "Fake studio backend at " << backend.apiBase() << Qt::endl
        << "Booking PINs: 123456 (30 minutes), 246810 (5 minutes)" << Qt::endl;
    // The lambda holds a reference to out, which is declared before the backend and so outlives
    // it. Qt::endl flushes, so each request shows as it comes in.
    QObject::connect(&backend, &FakeStudioBackend::received, [&out](const QByteArray &method, const QString &path) {
        out << method << ' ' << path << Qt::endl;
    });
    return application.exec();
}
