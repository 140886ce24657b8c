// capture-probe: lists the capture cards, or, given a card's id, writes one frame of it as live
// view gets it (cropped to the aspect, at most 1080 rows, JPEG) into a file, through the same
// layers the program uses. Not part of the product.
//
//   capture-probe                       lists the cards
//   capture-probe ID [--out FILE] [--aspect A] [--wait SECONDS]
//
// Exit status: 0 when cards were listed or the frame was written, 1 when no card is plugged in,
// 2 when the card did not start or sent no frame in time.
#include "host/camera/bridge/v4l2_capture.h"
#include "host/platform/video/v4l2_devices.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

using namespace lumivare::host;

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

int listCards(V4l2Devices &devices)
{
    const QList<CaptureCard> cards = devices.cards();
    if (cards.isEmpty()) {
        out() << "No capture card found. Plug in a UVC capture card that offers MJPEG or YUYV; if one is "
                 "plugged in, see the README for the video group.\n";
        return 1;
    }
    out() << "Capture cards: " << cards.size() << '\n';
    for (const CaptureCard &card : cards)
        out() << "  " << card.id << "  " << card.name << '\n';
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("capture-probe"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Lists the capture cards, or writes one frame of a card as a JPEG."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("id"), QStringLiteral("The id of the card to take a frame from."),
                                 QStringLiteral("[id]"));
    QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The JPEG file to write (capture-probe.jpg)."),
                                 QStringLiteral("file"), QStringLiteral("capture-probe.jpg"));
    QCommandLineOption aspectOption(QStringLiteral("aspect"), QStringLiteral("Width over height of the crop (1.5)."),
                                    QStringLiteral("ratio"), QStringLiteral("1.5"));
    QCommandLineOption waitOption(QStringLiteral("wait"), QStringLiteral("Seconds to wait for a frame (5)."),
                                  QStringLiteral("seconds"), QStringLiteral("5"));
    parser.addOptions({outOption, aspectOption, waitOption});
    parser.process(application);

    auto devices = std::make_shared<V4l2Devices>();
    const QStringList ids = parser.positionalArguments();
    if (ids.isEmpty()) {
        const int status = listCards(*devices);
        out().flush();
        return status;
    }

    const QString path = parser.value(outOption);
    const int waitSeconds = std::max(1, parser.value(waitOption).toInt());
    V4l2Capture capture(devices);
    bool written = false;
    capture.setOnFrame([&](const QByteArray &jpeg) {
        if (written)
            return;
        written = true;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size()) {
            out() << "Cannot write " << path << ": " << file.errorString() << '\n';
            out().flush();
            QCoreApplication::exit(2);
            return;
        }
        const QSize size = QImage::fromData(jpeg, "JPG").size();
        out() << "Wrote one frame (" << size.width() << " x " << size.height() << ", " << jpeg.size()
              << " bytes of JPEG) to " << path << '\n';
        out().flush();
        capture.stop();
        QCoreApplication::exit(0);
    });
    capture.setOnStopped([](const QString &reason) {
        out() << reason << '\n';
        out().flush();
        QCoreApplication::exit(2);
    });
    capture.start(ids.first(), parser.value(aspectOption).toDouble(), [&](ErrorText error) {
        if (error) {
            out() << *error << '\n';
            out().flush();
            QCoreApplication::exit(2);
            return;
        }
        out() << "The card started; waiting for a frame.\n";
        out().flush();
    });
    QTimer::singleShot(waitSeconds * 1000, &application, [&] {
        if (written)
            return;
        out() << "No frame from the card within " << waitSeconds << " s (is the source on and sending HDMI?).\n";
        out().flush();
        QCoreApplication::exit(2);
    });
    return QCoreApplication::exec();
}
