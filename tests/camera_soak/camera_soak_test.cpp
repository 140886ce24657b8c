// A thousand shots into one working folder: a Fujifilm tethered over USB through the camera bridge
// with the program's own tethers, its cable pulled in the middle of downloads and some deletes
// refused, then a Fujifilm over Wi-Fi whose connection drops and whose deletes fail. Each shot
// ends up in the folder exactly once, and no camera deletes a photo before its file is on the disk.
#include "channel/binary_messenger.h"
#include "channel/event_channel.h"
#include "channel/method_channel.h"
#include "fakes/simulated_fuji_usb.h"
#include "fakes/simulated_usb_bus.h"
#include "host/camera/bridge/camera_bridge.h"
#include "host/camera/save_shot.h"
#include "host/maker_tethers.h"
#include "ptp/ptp_codes.h"
#include "support/durable_files.h"
#include "wifi/wifi_rig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QThreadPool>

#include <QCoro/QCoroTask>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

constexpr int kUsbShots = 600;
constexpr int kWifiShots = 400;
constexpr int kUsbUnplugs = 6;
constexpr int kUsbRefusedDeletes = 5;
constexpr int kWifiDrops = 4;
constexpr int kWifiFailedDeletes = 5;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small photo whose bytes are its own.
QByteArray shotBytes(const char *camera, int index)
{
    return fakeJpeg(QByteArray(camera) + " shot " + QByteArray::number(index) + QByteArray(1500 + index % 700, 's'));
}

QCoro::Task<> invoke(channel::MethodChannel &methods, QString method, QVariant arguments)
{
    co_await methods.invoke(method, arguments);
}

class CameraSoak : public WifiRig {
protected:
    // The contents of the files that reached the disk, read as they are asked for.
    bool isDurable(const QByteArray &bytes)
    {
        const QStringList paths = durable_.paths();
        for (qsizetype i = durableRead_; i < paths.size(); ++i)
            durableContents_.insert(readAll(paths.at(i)));
        durableRead_ = paths.size();
        return durableContents_.contains(bytes);
    }

    // Moves the USB side's time on in steps, letting the photo writer and the events catch up.
    void runUsb(Milliseconds total, Milliseconds step = 20ms)
    {
        for (Milliseconds done{0}; done < total; done += step) {
            clock_.advance(step);
            host::shotWriter().waitForDone();
            QCoreApplication::processEvents();
            clock_.advance(0ms);
        }
    }

    DurableFiles durable_;
    QSet<QByteArray> durableContents_;
    qsizetype durableRead_ = 0;
    QStringList deletedTooEarly_;
};

} // namespace

TEST_F(CameraSoak, AThousandShotsOverUsbAndWifiArriveOnceAndAreDeletedOnlyWhenSafe)
{
    QSet<QByteArray> expected;

    // ---- USB: the camera bridge, its Fujifilm tether and the simulated camera --------------------
    auto bus = std::make_shared<SimulatedUsbBus>(clock_);
    auto camera = std::make_shared<SimulatedUsbCamera>(clock_, simulatedFujiTetherPersonality());
    SimulatedFujiUsb fuji(camera);
    fuji.setOnDelete([this](quint32, const SimulatedObject &photo) {
        if (!isDurable(photo.bytes))
            deletedTooEarly_ << photo.name;
    });
    QStringList usbShots;
    QStringList usbLog;
    {
        channel::MessengerLink link;
        host::CameraBridge::Parts parts;
        parts.bus = [bus](host::LogFunction) { return bus; };
        parts.tethers = host::makerTethers();
        parts.clock = &clock_;
        host::CameraBridge bridge(link.hostSide(), std::move(parts));
        channel::MethodChannel methods(link.appSide(), "zelkstudio/camera");
        channel::EventStream events(link.appSide(), "zelkstudio/camera/events");
        events.listen([&](const QVariant &event) {
            const QVariantMap map = event.toMap();
            if (map.value("type") == "shot")
                usbShots << map.value("path").toString();
            else if (map.value("type") == "log")
                usbLog << map.value("message").toString();
        });
        auto starting = invoke(methods, "start", QVariantMap{{"destination", folder()}});
        QString id = bus->plug(camera);
        runUsb(500ms);

        int unplugs = 0;
        int refused = 0;
        for (int i = 0; i < kUsbShots; ++i) {
            const QByteArray bytes = shotBytes("usb", i);
            expected.insert(bytes);
            if (i % (kUsbShots / kUsbUnplugs) == kUsbShots / kUsbUnplugs - 1) {
                // The cable goes in the middle of this photo; it comes back a moment later.
                camera->unplugDuring(ptp::GetObject, 512);
                fuji.takePicture(QStringLiteral("DSCF%1.JPG").arg(i, 4, 10, QLatin1Char('0')), bytes);
                runUsb(1500ms);
                ASSERT_FALSE(camera->present()) << "unplugged during the download of shot " << i;
                id = bus->plug(camera);
                ++unplugs;
            } else {
                if (i % (kUsbShots / kUsbRefusedDeletes) == 7) {
                    fuji.refuseDeletes(1);
                    ++refused;
                }
                fuji.takePicture(QStringLiteral("DSCF%1.JPG").arg(i, 4, 10, QLatin1Char('0')), bytes);
            }
            runUsb(1200ms, 100ms);
        }
        // One more time round the cable: the photos whose delete was refused are caught up with.
        bus->unplug(id);
        runUsb(100ms);
        bus->plug(camera);
        runUsb(5s);
        EXPECT_EQ(unplugs, kUsbUnplugs);
        EXPECT_EQ(refused, kUsbRefusedDeletes);
        EXPECT_EQ(usbLog.filter("Camera disconnected").size(), kUsbUnplugs + 1);
        EXPECT_EQ(usbLog.filter(QRegularExpression("^DeleteObject 0x[0-9A-F]+ -> 0x2019$")).size(), kUsbRefusedDeletes);
        bus->unplug(id);
        runUsb(100ms);
    }
    EXPECT_TRUE(camera->handles().isEmpty()) << camera->handles().size() << " photos left on the USB camera";
    EXPECT_EQ(usbShots.size(), kUsbShots);

    // ---- Wi-Fi: the tether and the simulated camera on loopback ---------------------------------
    camera_.setOnDelete([this](const QString &name, const QByteArray &bytes) {
        if (!isDurable(bytes))
            deletedTooEarly_ << name;
    });
    startTether();
    ASSERT_TRUE(reachReady());
    // Ten batches: a failed delete in each of the first five (refused, then the connection
    // dropped, in turn), the camera off the network during each of the next four, the last one clean.
    constexpr int kBatch = kWifiShots / 10;
    int added = 0;
    int drops = 0;
    int failedDeletes = 0;
    for (int batch = 0; batch < 10; ++batch) {
        const int before = added;
        for (int i = 0; i < kBatch; ++i, ++added) {
            const QByteArray bytes = shotBytes("wifi", added);
            expected.insert(bytes);
            camera_.addPicture(QStringLiteral("DSCF%1.JPG").arg(added, 4, 10, QLatin1Char('0')), bytes);
        }
        if (batch < kWifiFailedDeletes) {
            if (batch % 2 == 0)
                camera_.refuseDeletes(1, ptp::ResponseDeviceBusy);
            else
                camera_.dropOnDeletes(1);
            ++failedDeletes;
        } else if (drops < kWifiDrops) {
            ASSERT_TRUE(pumpUntil([&] { return shots_.size() > before; }));
            camera_.dropConnections(); // off the network in the middle of the batch
            ++drops;
        }
        ASSERT_TRUE(pumpUntil([&] { return shots_.size() >= added; })) << shots_.size() << " of " << added;
    }
    // The pictures whose delete failed were deleted again by the next session, never saved again.
    ASSERT_TRUE(pumpUntil([&] { return camera_.handles().isEmpty(); }));
    advance(2s);
    EXPECT_EQ(drops, kWifiDrops);
    EXPECT_EQ(failedDeletes, kWifiFailedDeletes);
    EXPECT_EQ(shots_.size(), kWifiShots);
    // One session to begin with, one after each delete that dropped and after each drop.
    EXPECT_EQ(camera_.sessionsOpened(), 1 + kWifiFailedDeletes / 2 + kWifiDrops);
    int deletes = 0;
    for (const SimulatedFujiWifiCamera::Command &command : camera_.commands())
        deletes += command.opcode == ptp::DeleteObject ? 1 : 0;
    EXPECT_EQ(deletes, kWifiShots + kWifiFailedDeletes) << "each failed delete was sent once more";

    // ---- the folder ----------------------------------------------------------------------------
    const QStringList files = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(files.size(), kUsbShots + kWifiShots) << "no shot twice, no part file left";
    QSet<QByteArray> contents;
    for (const QString &name : files)
        contents.insert(readAll(QDir(folder()).filePath(name)));
    EXPECT_EQ(contents.size(), files.size()) << "no two files hold the same shot";
    EXPECT_TRUE(contents == expected) << "every shot is in the folder";
    EXPECT_TRUE(deletedTooEarly_.isEmpty())
        << "deleted before their files were on the disk: " << deletedTooEarly_.join(", ").toStdString();
}
