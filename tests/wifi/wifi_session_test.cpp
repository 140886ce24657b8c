/*
 * Runs the Wi-Fi tether through whole sessions with the simulated camera and checks what both
 * sides saw. A test sets up the camera and the local addresses, starts the tether, waits for a
 * state, a log line or a saved shot, and then compares files, status and the camera's record of
 * the traffic. Two ways of waiting matter: pumpUntil() also moves the manual clock, so polls and
 * retries come due, while processEventsUntil() lets the sockets work with the clock standing
 * still. The tether's log lines serve as checkpoints, so their exact wording is part of what is
 * tested.
 */
#include "camera/wifi/local_network.h"
#include "support/durable_files.h"
#include "wifi/wifi_rig.h"

#include <QFile>
#include <QFileInfo>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

using Transport = SimulatedFujiWifiCamera::Transport;

namespace {

// A file that cannot be opened reads as empty, so a missing picture fails the comparison with its
// expected bytes.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Drops parameters and transaction ids, so that the order of a session's steps can be compared as
// one list.
QList<quint16> opcodes(const QList<SimulatedFujiWifiCamera::Command> &commands)
{
    QList<quint16> codes;
    for (const auto &command : commands)
        codes.append(command.opcode);
    return codes;
}

} // namespace

class WifiSession : public WifiRig {};

TEST_F(WifiSession, FujiSessionDownloadsEveryPictureUnderTheCameraNameAndTime)
{
    const QByteArray first = picture(1, 300 * 1024);
    // The odd length is no multiple of an even block size, so a lost or doubled tail would show.
    // The bytes depend on the index and the position, which exposes swapped or shifted data too.
    const QByteArray second = picture(2, 2 * 1024 * 1024 + 17);
    const quint32 a = camera_.addPicture("DSCF0001.JPG", first);
    const quint32 b = camera_.addPicture("DSCF0002.JPG", second);
    startTether();
    ASSERT_TRUE(reachReady());
    // The time can be read after the wait because pumpUntil() checks its condition again before
    // each clock step; no time passes once ready is seen.
    const QString time = stamp();
    // The clock stands still from here: both pictures are saved in the same second.
    ASSERT_TRUE(processEventsUntil([&] { return shots_.size() == 2; }, 20000));

    const QString name1 = "XT5_" + time + ".jpg";
    // Both saves fall in the same second, so the second name gets "-1". With pumpUntil() above,
    // the clock could move between the saves and the names would differ by their time instead.
    const QString name2 = "XT5_" + time + "-1.jpg";
    EXPECT_EQ(shots_, (QStringList{QDir(folder()).filePath(name1), QDir(folder()).filePath(name2)}));
    EXPECT_EQ(savedFiles(), (QStringList{name2, name1})) << "'-' sorts before '.'";
    EXPECT_EQ(contents(shots_.at(0)), first);
    EXPECT_EQ(contents(shots_.at(1)), second);
    // A reported shot does not mean that its delete has reached the camera, so the empty list is
    // waited for.
    ASSERT_TRUE(processEventsUntil([&] { return camera_.handles().isEmpty(); })) << "deleted on the camera";

    EXPECT_EQ(tether().camera(), QStringLiteral("X-T5"));
    EXPECT_EQ(tether().address(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(tether().error(), std::nullopt);
    // A successful call-back stores the camera's address for later announces.
    EXPECT_EQ(preferences_.texts(WifiTether::kCameraIpsKey), QStringList{"127.0.0.1"});
    EXPECT_TRUE(logHas("Waiting for the camera on 127.0.0.1"));
    EXPECT_TRUE(logHas("Connected to X-T5 over Wi-Fi (Fuji PTP)"));
    EXPECT_TRUE(logHas("New shot: DSCF0001.JPG (300 KB)"));
    EXPECT_TRUE(logHas("✓ Saved " + name2));

    // What went over the wire.
    ASSERT_FALSE(camera_.announces().isEmpty());
    EXPECT_EQ(camera_.announces().first(), wifi::announceDatagram("127.0.0.1"));
    EXPECT_EQ(camera_.callbackAnswers(), QList<QByteArray>{QByteArray("HTTP/1.1 200 OK\r\n")});
    ASSERT_EQ(camera_.initPackets().size(), 1);
    EXPECT_EQ(camera_.initPackets().first().size(), 82);
    const auto &commands = camera_.commands();
    // Further polls may already have added commands, so at least eight are required and just the
    // first eight are compared.
    ASSERT_GE(commands.size(), 8);
    // The session is opened and the handles are listed once; then each picture goes through info,
    // download and delete before the next one is asked for.
    EXPECT_EQ(opcodes(commands.mid(0, 8)),
              (QList<quint16>{0x1002, 0x1007, 0x1008, 0x1009, 0x100B, 0x1008, 0x1009, 0x100B}));
    for (int i = 0; i < commands.size(); ++i)
        EXPECT_EQ(commands.at(i).transactionId, quint32(i + 1)) << "transaction ids count from the OpenSession";
    EXPECT_EQ(commands.at(0).parameters, QList<quint32>{1});
    EXPECT_EQ(commands.at(1).parameters, (QList<quint32>{0xFFFFFFFF, 0, 0}));
    EXPECT_EQ(commands.at(4).parameters, (QList<quint32>{a, 0}));
    EXPECT_EQ(commands.at(7).parameters, (QList<quint32>{b, 0}));

    // A picture taken later comes with the next poll.
    camera_.addPicture("DSCF0003.JPG", picture(3, 1000));
    // The next poll waits on the manual clock, so this wait has to move it.
    ASSERT_TRUE(pumpUntil([&] { return shots_.size() == 3; }));
    EXPECT_EQ(contents(shots_.at(2)), picture(3, 1000));
}

TEST_F(WifiSession, PtpIpAfterAFailedFujiHandshakeNeverOverwritingAFile)
{
    // The arguments are Fuji first, then PTP/IP. The first attempt uses Fuji and fails here; the
    // retry then uses PTP/IP.
    camera_.setTransports(false, true);
    // Far less than the picture's 100003 bytes, so its data phase has to be put together from many
    // packets.
    camera_.setDataPacketSize(7000);
    // Files of every second this test can reach are there already.
    QDir().mkpath(folder());
    // The save time is not known in advance because pumpUntil() moves the clock. Taking the plain
    // name of each of the next 120 seconds forces the "-1" name whichever second it is.
    for (int s = 0; s < 120; ++s) {
        QFile existing(QDir(folder()).filePath(
            "XT5_" + clock_.now().addSecs(s).toLocalTime().toString("yyyyMMdd_HHmmss") + ".jpg"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("keep");
    }
    const QByteArray bytes = picture(7, 100 * 1000 + 3);
    camera_.addPicture("DSCF0007.JPG", bytes);
    startTether();
    ASSERT_TRUE(pumpUntil([&] { return logHasPrefix("Fuji handshake failed: "); }));
    EXPECT_TRUE(logHas("Fuji handshake failed: The camera disconnected"));
    // The failed state lasts for the retry wait of 2 seconds, and pumpUntil() moves in steps of 50
    // ms, so the state cannot be jumped over.
    ASSERT_TRUE(pumpUntil([&] { return tether().status() == WifiTetherStatus::failed; }));
    EXPECT_EQ(tether().error(), QStringLiteral("The camera disconnected"));
    EXPECT_TRUE(logHas("Connection ended: The camera disconnected"));
    ASSERT_TRUE(pumpUntil([&] { return shots_.size() == 1; }));

    EXPECT_TRUE(logHas("Connected to X-T5 over Wi-Fi (PTP/IP)"));
    // The size tells the transports apart: 46 bytes for PTP/IP, 82 for Fuji.
    EXPECT_EQ(camera_.initPackets().last().size(), 46);
    const QString saved = QFileInfo(shots_.first()).fileName();
    EXPECT_TRUE(saved.startsWith("XT5_") && saved.endsWith("-1.jpg")) << saved.toStdString();
    EXPECT_EQ(contents(shots_.first()), bytes) << "a data phase split into packets arrives whole and in order";
    // The files made beforehand must still hold "keep"; the new picture is the one exception.
    for (const QString &name : savedFiles()) {
        if (name != saved) {
            EXPECT_EQ(contents(QDir(folder()).filePath(name)), QByteArray("keep")) << name.toStdString();
        }
    }

    camera_.sendProbe();
    ASSERT_TRUE(processEventsUntil([&] { return !camera_.probeAnswers().isEmpty(); }));
    // The answer is a bare header in little-endian order: the length 8, which counts itself, and
    // the type 0x0E.
    EXPECT_EQ(camera_.probeAnswers().first(), QByteArray("\x08\x00\x00\x00\x0E\x00\x00\x00", 8));
}

TEST_F(WifiSession, FujiInitRefusedFiveTimesThenAccepted)
{
    camera_.setInitFailures(5, 0x2019);
    camera_.addPicture("DSCF0001.JPG", picture(1, 5000));
    startTether();
    ASSERT_TRUE(pumpUntil([&] { return shots_.size() == 1; }));
    // Five refused packets and the accepted one. They all belong to a single connection attempt,
    // since no handshake failure is logged below.
    EXPECT_EQ(camera_.initPackets().size(), 6);
    for (const QByteArray &packet : camera_.initPackets())
        EXPECT_EQ(packet, camera_.initPackets().first()) << "every attempt sends the same packet";
    // Read as little-endian values, the reply is the length 12, the type 5 and the reason 0x2019.
    EXPECT_EQ(tether().log().filter("Fuji init reply: 0c 00 00 00 05 00 00 00 19 20 00 00").size(), 5);
    EXPECT_FALSE(logHasPrefix("Fuji handshake failed"));
    EXPECT_EQ(camera_.sessionsOpened(), 1);
}

TEST_F(WifiSession, ASixthInitFailIsARefusalAndTheNextAttemptIsPtpIp)
{
    // One refusal more than the Fuji handshake puts up with, so the attempt fails with the
    // camera's reason as its error.
    camera_.setInitFailures(6, 0x2019);
    startTether();
    ASSERT_TRUE(pumpUntil([&] { return tether().status() == WifiTetherStatus::failed; }));
    EXPECT_EQ(tether().error(), QStringLiteral("refused (reason 0x2019)"));
    EXPECT_TRUE(logHas("Fuji handshake failed: refused (reason 0x2019)"));
    EXPECT_TRUE(logHas("Connection ended: refused (reason 0x2019)"));
    // Taken while the tether is in its failed state, so a higher number later proves that the
    // camera called back anew and no old connection was reused.
    const int announcesBefore = camera_.callbacks();
    // Stops 100 ms short of the retry; a longer step could let the next attempt begin before the
    // status is checked.
    advance(1900ms);
    EXPECT_EQ(tether().status(), WifiTetherStatus::failed) << "the retry waits 2 seconds";
    ASSERT_TRUE(reachReady());
    EXPECT_GT(camera_.callbacks(), announcesBefore) << "a new discovery";
    // Six Fuji packets from the failed attempt and one PTP/IP request from the retry. Reaching
    // ready also clears the old error.
    EXPECT_EQ(camera_.initPackets().size(), 7);
    EXPECT_EQ(camera_.initPackets().last().size(), 46);
    EXPECT_EQ(tether().error(), std::nullopt);
}

// The camera's length fields are checked before anything is read or allocated for them.
TEST_F(WifiSession, AHostileLengthFieldEndsTheSession)
{
    struct Case {
        Transport transport;
        quint32 length;
    };
    // The length counts its own four bytes, so 3 is impossible. The large values would mean a huge
    // read, and 0xFFFFFFF0 turns negative if it is held in a signed 32-bit number.
    const Case cases[] = {
        {Transport::fuji, 3}, {Transport::fuji, 0x7FFFFFFF}, {Transport::ptpIp, 3}, {Transport::ptpIp, 0xFFFFFFF0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.transport == Transport::fuji ? "Fuji " : "PTP/IP ") << c.length);
        // Each case needs a tether of its own, which startTether() creates after the reset. The
        // old one goes first because its destruction ends the loop that running_ holds; the events
        // left over are then drained before the camera is set up again.
        tether_.reset();
        running_.reset();
        drainEvents();
        camera_.setTransports(c.transport == Transport::fuji, c.transport == Transport::ptpIp);
        camera_.setHostileLength(c.length);
        startTether();
        // The length is printed as an unsigned number, so 0xFFFFFFF0 appears as 4294967280.
        const QString expected = QStringLiteral("Bad packet length %1").arg(c.length);
        ASSERT_TRUE(pumpUntil([&] { return logHas("Connection ended: " + expected); }));
        EXPECT_EQ(tether().status(), WifiTetherStatus::failed);
        EXPECT_EQ(tether().error(), expected);
        stopTether();
    }
}

TEST_F(WifiSession, StopDuringADownloadLeavesNoPartFile)
{
    camera_.addPicture("DSCF0001.JPG", picture(1, 1024 * 1024));
    // The camera stops sending after 200 KiB of the 1 MiB picture, so the stop is sure to meet an
    // unfinished download.
    camera_.setStallAfter(200 * 1024);
    bool stalled = false;
    QObject::connect(&camera_, &SimulatedFujiWifiCamera::stalled, [&] { stalled = true; });
    startTether();
    ASSERT_TRUE(pumpUntil([&] { return stalled; }));
    // The stalled signal says what the camera has sent, not what the tether has written, so the
    // part file is awaited separately. Its name is the camera's file name with a leading dot and
    // ".part".
    ASSERT_TRUE(processEventsUntil([&] {
        return QFileInfo(QDir(folder()).filePath(".DSCF0001.JPG.part")).size() == 200 * 1024;
    })) << "the picture is written as it arrives";

    stopTether();
    EXPECT_EQ(tether().status(), WifiTetherStatus::off);
    EXPECT_EQ(tether().error(), std::nullopt);
    EXPECT_FALSE(tether().running());
    // savedFiles() lists hidden files as well, so a part file left behind would show up here.
    EXPECT_TRUE(savedFiles().isEmpty()) << savedFiles().join(", ").toStdString();
    EXPECT_TRUE(shots_.isEmpty());
    EXPECT_EQ(camera_.handles().size(), 1) << "the picture stays on the camera";
    // A stop asked for by the user is not reported as a lost connection and leaves no error.
    EXPECT_FALSE(logHasPrefix("Connection ended"));
    EXPECT_EQ(clock_.pendingCount(), 0) << "no wait of the tether is left";
    // The camera learns of the closing through its own sockets, so this needs a few more events.
    EXPECT_TRUE(processEventsUntil([&] { return camera_.openConnections() == 0; }));
}

TEST_F(WifiSession, StopWhileWaitingForTheCallBack)
{
    // Replaces the port function from the rig's set-up; with port 0 the camera has nowhere to
    // call, and the tether goes on announcing.
    camera_.setCallbackPort([] { return quint16(0); });
    startTether();
    ASSERT_TRUE(pumpUntil([&] { return camera_.announces().size() >= 3; }));
    EXPECT_EQ(tether().status(), WifiTetherStatus::searching);
    // The rig asks for port 0, so the system picks the real one; listeningPort() must report that
    // one while searching and 0 after the stop.
    EXPECT_NE(tether().listeningPort(), 0);
    stopTether();
    EXPECT_EQ(tether().status(), WifiTetherStatus::off);
    EXPECT_EQ(tether().error(), std::nullopt);
    EXPECT_FALSE(logHasPrefix("Connection ended"));
    EXPECT_EQ(tether().listeningPort(), 0);
    EXPECT_EQ(clock_.pendingCount(), 0);
    // Counted after the stop, so an announce loop that survived it would raise the number during
    // the next 5 seconds of clock time.
    const auto announces = camera_.announces().size();
    advance(5s);
    EXPECT_EQ(camera_.announces().size(), announces) << "the announce loop ended";
    // At least three rounds went out, but just two lines are expected, which keeps a long search
    // from filling the log.
    EXPECT_TRUE(tether().log().filter("Announced to 1 addresses").size() == 2) << "logged for the first two rounds";
}

TEST_F(WifiSession, WithoutALocalAddressTheTetherFailsAndRetries)
{
    // The rig hands the tether a function that reads this list on each call, so changing it here
    // takes effect without building a new tether.
    localAddresses_.clear();
    startTether();
    ASSERT_TRUE(pumpUntil([&] { return tether().status() == WifiTetherStatus::failed; }));
    EXPECT_EQ(tether().error(), QStringLiteral("Not connected to a Wi-Fi network or hotspot"));
    EXPECT_EQ(tether().address(), std::nullopt);
    EXPECT_TRUE(logHas("Connection ended: Not connected to a Wi-Fi network or hotspot"));
    // The same tether must recover by itself: its next attempt finds the address and goes on to
    // ready.
    localAddresses_ = QStringList{"127.0.0.1"};
    ASSERT_TRUE(reachReady());
}

TEST_F(WifiSession, ACallBackFromOutsideTheLocalNetworkIsIgnored)
{
    localAddresses_ = QStringList{"10.77.0.5"}; // the announce still goes only to 127.0.0.1
    startTether();
    ASSERT_TRUE(pumpUntil([&] { return logHas("Ignored a call-back from 127.0.0.1 (not on the local network)"); }));
    EXPECT_EQ(camera_.announces().first(), wifi::announceDatagram("10.77.0.5"));
    // Gives a wrongly accepted call time to show itself before the checks that nothing happened.
    advance(1s);
    EXPECT_EQ(tether().status(), WifiTetherStatus::searching);
    EXPECT_TRUE(camera_.initPackets().isEmpty());
    EXPECT_FALSE(camera_.callbackAnswers().contains(QByteArray("HTTP/1.1 200 OK\r\n")));
    // An ignored caller must not be remembered either, or later announces would be sent to it.
    EXPECT_FALSE(preferences_.contains(WifiTether::kCameraIpsKey));
}

TEST_F(WifiSession, AHelloNamingAnotherHostIsAnsweredOnTheCallersAddress)
{
    preferences_.setTexts(WifiTether::kCameraIpsKey, {"127.0.0.9", "192.0.2.1", "192.0.2.2", "192.0.2.3"});
    camera_.setHello(QByteArray("NOTIFY * HTTP/1.1\r\nDSC: 192.0.2.7\r\nDSCPORT: {port}\r\nCAMERANAME: X-H2\r\n\r\n"));
    startTether();
    ASSERT_TRUE(reachReady());
    EXPECT_TRUE(logHas("The camera named 192.0.2.7 but called from 127.0.0.1; using 127.0.0.1"));
    EXPECT_TRUE(logHasPrefix("Camera X-H2 at 127.0.0.1:"));
    // The name is still taken from the hello; just the host it gives is set aside for the address
    // the call came from.
    EXPECT_EQ(tether().camera(), QStringLiteral("X-H2"));
    EXPECT_EQ(preferences_.texts(WifiTether::kCameraIpsKey),
              (QStringList{"127.0.0.1", "127.0.0.9", "192.0.2.1", "192.0.2.2"}));
}

TEST_F(WifiSession, FoldersAndFailedDownloadsGiveNoFileAndAreNotAskedAgain)
{
    const quint32 folderHandle = camera_.addFolder("100_FUJI");
    const quint32 pictureHandle = camera_.addPicture("DSCF0009.JPG", picture(9, 4000));
    // The download is answered with an error code, while listing and object info still work.
    camera_.setGetObjectCode(0x2002);
    startTether();
    ASSERT_TRUE(pumpUntil([&] { return logHas("GetObject DSCF0009.JPG -> 0x2002"); }));
    // Leaves time for more polls, in which both objects are listed again because neither was
    // deleted.
    advance(3s);
    EXPECT_EQ(tether().status(), WifiTetherStatus::ready) << "the session goes on";
    EXPECT_TRUE(savedFiles().isEmpty()) << savedFiles().join(", ").toStdString();
    EXPECT_TRUE(shots_.isEmpty());
    int infoAsked = 0;
    for (const auto &command : camera_.commands()) {
        if (command.opcode == 0x1008)
            ++infoAsked;
        EXPECT_NE(command.opcode, 0x100B) << "nothing is deleted";
    }
    // One request for the folder and one for the picture. Later polls must skip handles already
    // dealt with, whether they were folders or failed downloads.
    EXPECT_EQ(infoAsked, 2) << "each object once per session";
    EXPECT_EQ(camera_.handles(), (QList<quint32>{folderHandle, pictureHandle}));
}

TEST_F(WifiSession, APictureIsOnTheDiskBeforeTheCameraDeletesIt)
{
    // Created before the tether starts, so that it can note the files flushed during the session.
    DurableFiles durable;
    QStringList unsafe;
    // Runs at the moment the camera deletes a picture and looks for the same bytes among the
    // flushed files. Contents are compared because the camera's file name differs from the saved
    // one. The function refers to local variables, so no delete may come after the test body.
    camera_.setOnDelete([&](const QString &name, const QByteArray &bytes) {
        for (const QString &path : durable.paths())
            if (contents(path) == bytes)
                return;
        unsafe << name;
    });
    camera_.addPicture("DSCF0001.JPG", picture(1, 300 * 1024));
    camera_.addPicture("DSCF0002.JPG", picture(2, 5000));
    startTether();
    // Waiting for the empty camera as well makes sure that both deletes have run through the check
    // above.
    ASSERT_TRUE(pumpUntil([&] { return shots_.size() == 2 && camera_.handles().isEmpty(); }));
    EXPECT_TRUE(unsafe.isEmpty()) << "deleted before its file was flushed: " << unsafe.join(", ").toStdString();
}

// A picture saved in one session whose delete did not go through is not saved again by the next.
TEST_F(WifiSession, APictureWhoseDeleteFailedIsDeletedAgainNeverSavedTwice)
{
    struct Case {
        const char *label;
        std::function<void(SimulatedFujiWifiCamera &)> fail;
    };
    // Each case spoils one delete, the first; the delete tried in the next session goes through.
    const Case cases[] = {
        {"refused", [](SimulatedFujiWifiCamera &camera) { camera.refuseDeletes(1, 0x2019); }},
        {"the connection drops", [](SimulatedFujiWifiCamera &camera) { camera.dropOnDeletes(1); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // On the second round the tether of the first is still running and must be stopped before
        // it is destroyed.
        if (tether_)
            stopTether();
        tether_.reset();
        running_.reset();
        shots_.clear();
        // Shots and files are cleared so that the counts below belong to this case alone.
        QDir(folder()).removeRecursively();
        c.fail(camera_);
        camera_.addPicture("DSCF0001.JPG", picture(1, 4000));
        startTether();
        ASSERT_TRUE(pumpUntil([&] { return shots_.size() == 1; }));
        // The picture has been saved and reported, yet its handle is still there, which is the
        // state the next session must deal with.
        ASSERT_EQ(camera_.handles().size(), 1) << "still on the camera";
        // The next session, whatever ends this one, finds the picture again.
        camera_.dropConnections();
        ASSERT_TRUE(pumpUntil([&] { return camera_.handles().isEmpty(); }));
        // A second copy would be saved during this time and would raise both counts.
        advance(3s);

        EXPECT_EQ(shots_.size(), 1);
        EXPECT_EQ(savedFiles().size(), 1) << savedFiles().join(", ").toStdString();
        EXPECT_TRUE(logHasPrefix("Deleting DSCF0001.JPG again (saved as XT5_"));
    }
}

TEST_F(WifiSession, APictureThatCannotBeSavedIsSkippedAndTheNextOnesArrive)
{
    // The longest name a PTP string holds, too long for the file system as the part file's.
    const QString refused = QString(250, 'A') + ".JPG";
    // The name has 254 characters; the leading dot and ".part" make it 260, above the 255 that
    // common file systems allow. The shorter final name is never reached.
    const quint32 stuck = camera_.addPicture(refused, picture(1, 3000));
    camera_.addPicture("DSCF0002.JPG", picture(2, 3000));
    startTether();
    ASSERT_TRUE(pumpUntil([&] { return shots_.size() == 1; }));
    // Enough clock time for the repeated attempts at the first picture to run out; the second one
    // has already arrived by then.
    advance(5s);

    EXPECT_EQ(contents(shots_.first()), picture(2, 3000));
    EXPECT_EQ(camera_.handles(), QList<quint32>{stuck}) << "the picture stays on the camera";
    // Each failed attempt logs one line, up to the limit, and the decision to skip is logged once.
    EXPECT_EQ(tether().log().filter("✗ Saving " + refused).size(), WifiTether::kSaveAttempts);
    EXPECT_EQ(tether().log().filter("; skipped, it stays on the camera").size(), 1);
    EXPECT_FALSE(logHasPrefix("Connection ended")) << "the session goes on";
    EXPECT_EQ(tether().status(), WifiTetherStatus::ready);
    // The error stays visible although the session is ready and a later picture was saved, since
    // the user still has a picture that exists on the camera alone.
    ASSERT_TRUE(tether().error());
    EXPECT_TRUE(tether().error()->startsWith("Could not save the picture " + refused + ": "))
        << tether().error()->toStdString();
}

TEST_F(WifiSession, UserTextsAreTranslatedWhileTheLogStaysEnglish)
{
    // Set after the rig's set-up, which chooses English, and before the start, so the errors are
    // made in Vietnamese.
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    camera_.setTransports(true, false);
    camera_.setHostileLength(3);
    startTether();
    // The log can be matched in English here because it does not follow the language; error()
    // does.
    ASSERT_TRUE(pumpUntil([&] { return logHas("Connection ended: Bad packet length 3"); }));
    EXPECT_EQ(tether().error(), QStringLiteral("Độ dài gói tin không hợp lệ: 3"));
    stopTether();

    // The tether is stopped but not destroyed, so the second start runs on the same object, now
    // with a failure that comes before any connection.
    localAddresses_.clear();
    startTether();
    ASSERT_TRUE(pumpUntil([&] { return tether().status() == WifiTetherStatus::failed; }));
    EXPECT_EQ(tether().error(), QStringLiteral("Chưa kết nối mạng Wi-Fi hoặc điểm phát sóng"));
    EXPECT_TRUE(logHas("Connection ended: Not connected to a Wi-Fi network or hotspot"));
}

TEST_F(WifiSession, DestroyingTheTetherMidDownloadEndsEverythingCleanly)
{
    camera_.addPicture("DSCF0001.JPG", picture(1, 512 * 1024));
    // Leaves the 512 KiB picture unfinished at 64 KiB, so the tether is destroyed with a part file
    // open.
    camera_.setStallAfter(64 * 1024);
    bool stalled = false;
    QObject::connect(&camera_, &SimulatedFujiWifiCamera::stalled, [&] { stalled = true; });
    startTether();
    ASSERT_TRUE(pumpUntil([&] { return stalled; }));
    // No stop() comes first: destruction alone has to end the download, remove the part file and
    // cancel the waits on the clock.
    tether_.reset();
    drainEvents(20);
    EXPECT_TRUE(savedFiles().isEmpty()) << savedFiles().join(", ").toStdString();
    EXPECT_TRUE(shots_.isEmpty());
    // The task belongs to the test and outlives the tether, so it can still be asked whether the
    // loop ran to its end.
    EXPECT_TRUE(running_->isReady()) << "the loop has ended";
    EXPECT_EQ(clock_.pendingCount(), 0);
}
