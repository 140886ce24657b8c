// The Sony tether against the simulated camera: handshake, polls, events and downloads.
#include "sony_rig.h"

#include "host/camera/save_shot.h"
#include "host/camera/sony/shot_saver.h"
#include "support/durable_files.h"
#include "support/event_loop.h"

#include <QDir>
#include <QFile>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::host;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// Runs the Sony tether against a simulated camera on a clock that the tests move by hand. A test
// builds a SonyRig, loads the camera with shots, failures or odd answers, and then calls start(),
// which runs the handshake and the first poll at once, so what those two must meet has to be set
// up beforehand. run() then moves the time on, and the checks read what both ends left behind: the
// camera's traffic, the rig's log and the files on disk. Since no real time is involved, exact
// poll counts and intervals can be expected.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whole lines are compared, so the text has to match a log entry from end to end to be counted.
qsizetype count(const QStringList &lines, const QString &line)
{
    return lines.count(line);
}

} // namespace

TEST(SonyTether, HandshakeThenDeviceInfoThenPollsEverySecond)
{
    SonyRig rig;
    ASSERT_TRUE(rig.tether);
    // Support is a three-way answer: unset until the handshake has decided, then true here, or
    // false for live view when the handshake fails.
    EXPECT_EQ(rig.tether->liveView().supported(), std::nullopt);
    const qsizetype before = rig.sony->usb()->commands().size();
    rig.start();

    const QList<SimulatedSonyCamera::Exchange> traffic = rig.sony->traffic();
    // The indexing below needs four entries, so a shorter list has to end the test here. Steps 1,
    // 2 and 4 share opcode 0x9201 and differ in their first parameter (1, 2, 3); step 3 is 0x9202.
    ASSERT_GE(traffic.size(), 4);
    EXPECT_EQ(traffic[0].opcode, 0x9201);
    EXPECT_EQ(traffic[0].parameters, (QList<quint32>{1, 0, 0}));
    EXPECT_EQ(traffic[1].parameters, (QList<quint32>{2, 0, 0}));
    EXPECT_EQ(traffic[2].opcode, 0x9202);
    EXPECT_EQ(traffic[2].parameters, (QList<quint32>{200}));
    EXPECT_EQ(traffic[3].opcode, 0x9201);
    EXPECT_EQ(traffic[3].parameters, (QList<quint32>{3, 0, 0}));
    // Device info is asked before the first poll, and answered before it.
    EXPECT_EQ(rig.opcodesSince(before), (QList<quint16>{0x9201, 0x9201, 0x9202, 0x9201, 0x1001, 0x9209}));
    EXPECT_TRUE(rig.sony->connected());
    EXPECT_TRUE(rig.tether->connected());
    EXPECT_TRUE(rig.logged("Sony PC Remote connected: take a photo")) << rig.logText().toStdString();
    EXPECT_EQ(rig.tether->liveView().supported(), true);
    EXPECT_EQ(rig.tether->shutter().supported(), true);
    EXPECT_EQ(rig.tether->model(), "ILCE-7M3");

    // The first poll came with start(), at 0 s. At 0.999 s the timer has not fired yet; 2.001 s
    // later the clock stands at exactly 3 s, which adds the polls of 1, 2 and 3 s and makes 4.
    rig.run(999ms);
    EXPECT_EQ(rig.polls(), 1);
    rig.run(2001ms);
    EXPECT_EQ(rig.polls(), 4);
}

TEST(SonyTether, AFailedHandshakeStepIsRetriedAloneHalfASecondApart)
{
    struct Case {
        const char *what;
        int step;
        int failures;
        QList<int> steps;
        bool connects;
    };
    // Round brackets give 21 copies of 1; braces would give the two numbers 21 and 1. 21 is one
    // first try plus twenty retries.
    const QList<int> step1Always(21, 1);
    // The expected steps show that a retry repeats the failing step and does not go back to step
    // 1. The limit is tested from both sides: after 20 failures the 21st try still connects, while
    // with 100 failures prepared the 21st try is the last one sent.
    const Case cases[] = {
        {"step 3 twice", 3, 2, {1, 2, 3, 3, 3, 4}, true},
        {"step 4 twenty times", 4, 20, QList<int>{1, 2, 3} + QList<int>(21, 4), true},
        {"step 3 every time", 3, 100, QList<int>{1, 2} + QList<int>(21, 3), false},
        {"step 1 every time", 1, 100, step1Always, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SonyRig rig;
        rig.sony->failStep(c.step, 0x2019, c.failures);
        const qsizetype before = rig.sony->usb()->commands().size();
        rig.start();
        // Twenty retries 0.5 s apart take 10 s, so 15 s covers the longest series and would also
        // show a try too many.
        rig.run(15s);

        EXPECT_EQ(rig.handshakeSteps(), c.steps);
        // The tries of the failing step are 0.5 s apart.
        QList<QDateTime> tries;
        for (const SimulatedSonyCamera::Exchange &exchange : rig.sony->traffic()) {
            // Just the refused handshake commands are collected, so steps that passed at once do
            // not disturb the spacing. With step 3 failing twice the list holds two times and one
            // gap; the third try, which succeeds, is not in it.
            if (exchange.code != 0x2001 && (exchange.opcode == 0x9201 || exchange.opcode == 0x9202))
                tries << exchange.at;
        }
        for (qsizetype i = 1; i < tries.size(); ++i)
            EXPECT_EQ(tries[i - 1].msecsTo(tries[i]), 500);
        EXPECT_EQ(rig.tether->connected(), c.connects);
        if (c.connects)
            continue;
        EXPECT_TRUE(rig.logged(QString("Sony PC Remote handshake failed at step %1/4 (0x2019). Is USB Connection set "
                                       "to PC Remote?")
                                   .arg(c.step)))
            << rig.logText().toStdString();
        EXPECT_EQ(rig.tether->liveView().supported(), false);
        EXPECT_EQ(rig.tether->shutter().supported(), std::nullopt);
        // Counted from before start(), this also proves that giving up sends neither the device
        // info request nor a poll.
        for (quint16 opcode : rig.opcodesSince(before))
            EXPECT_TRUE(opcode == 0x9201 || opcode == 0x9202) << "nothing but the handshake: " << std::hex << opcode;
        std::optional<ErrorText> answer;
        // The answer is checked without moving the clock, so trigger() has to call back before it
        // returns when there is no connection.
        rig.tether->trigger([&](ErrorText error) { answer = error; });
        EXPECT_EQ(answer, std::optional<ErrorText>(QString("The camera is not ready yet")));
    }
}

TEST(SonyTether, TheShotCounterDecidesWhatIsDownloaded)
{
    struct Case {
        const char *what;
        QList<SimulatedSonyCamera::Shot> shots;
        // When unset, the simulated camera reports its own count, 0x8000 plus the shots waiting. A
        // set value replaces it: 0x0003 lacks the top bit, so the waiting shot must not be
        // fetched.
        std::optional<quint16> counter;
        QStringList logged; // in order
    };
    // The three sizes also pin down how lengths are written, in steps of 1000: 2,500,000 bytes
    // become 2.5 MB, 1000 become 1.0 kB and 999 stay in bytes.
    const Case cases[] = {
        {"0x8000: nothing waits", {}, std::nullopt, {}},
        {"0x0003: not a count", {{"DSC00001.JPG", "a", 0x3801}}, quint16(0x0003), {}},
        {"0x8003: three, one after another",
         {{"DSC00001.JPG", QByteArray(2'500'000, 'a'), 0x3801},
          {"DSC00002.ARW", QByteArray(1000, 'b'), 0xB101},
          {"DSC00003.JPG", QByteArray(999, 'c'), 0x3801}},
         std::nullopt,
         {"New shot: DSC00001.JPG (2.5 MB)", "✓ Saved DSC00001.JPG", "New shot: DSC00002.ARW (1.0 kB)",
          "✓ Saved DSC00002.ARW", "New shot: DSC00003.JPG (999 bytes)", "✓ Saved DSC00003.JPG"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the rig, so it is in place before the first save and is destroyed after
        // the rig.
        DurableFiles durable;
        SonyRig rig;
        for (const SimulatedSonyCamera::Shot &shot : c.shots)
            rig.sony->addShot(shot);
        rig.sony->setCounter(c.counter);
        rig.start();
        // All of them before the timer's first firing: each save is followed by a poll at once.
        rig.run(900ms);

        QStringList shotLines;
        for (const QString &line : rig.log) {
            if (line.startsWith("New shot: ") || line.startsWith("✓") || line.startsWith("✗"))
                shotLines << line;
        }
        EXPECT_EQ(shotLines, c.logged);
        // A saved shot leaves two lines, "New shot" and "Saved", so six lines mean three files.
        // The loop below indexes c.shots by the same number, which is why a mismatch must stop the
        // test.
        ASSERT_EQ(rig.saved.size(), c.logged.size() / 2);
        for (qsizetype i = 0; i < rig.saved.size(); ++i) {
            EXPECT_EQ(rig.saved[i], QDir(rig.destination).absoluteFilePath(c.shots[i].name));
            EXPECT_EQ(readFile(rig.saved[i]), c.shots[i].bytes);
            // The camera has let go of it: the shot counts as saved only once it is on the disk.
            EXPECT_TRUE(durable.contains(rig.saved[i]));
        }
        EXPECT_EQ(rig.sony->traffic(0x1009).size(), rig.saved.size());
        // One poll comes from the start and one after each save: three shots give four, the last
        // of which finds nothing left.
        EXPECT_EQ(rig.polls(), 1 + rig.saved.size());
        EXPECT_FALSE(rig.tether->busy());
    }
}

TEST(SonyTether, PropertiesWithoutACounterAreWarnedAboutOnce)
{
    SonyRig rig;
    // Every poll gets these same 8 bytes. The polls at 0, 1, 2 and 3 s all run into the missing
    // counter, yet the warning may appear once, and polling has to go on.
    rig.sony->setDataset(QByteArray::fromHex("0100000000000000"));
    rig.start();
    rig.run(3s);
    EXPECT_EQ(rig.polls(), 4);
    EXPECT_EQ(count(rig.log, "Sony: no shot counter (0xD215) in 8 bytes of properties"), 1)
        << rig.logText().toStdString();
    EXPECT_FALSE(rig.tether->busy());
}

TEST(SonyTether, OnlyShotEventsAfterTheHandshakeStartAPoll)
{
    struct Case {
        const char *what;
        QByteArray event;
        qsizetype polls;
    };
    // Builds a PTP event container: length 12, type 4, the code with its low byte first (0xC201
    // becomes 01 C2) and transaction 1. Cutting it short leaves the length field at 12. The code
    // fills bytes 6 and 7, so 8 bytes still hold all of it and 7 bytes lose its high half.
    auto container = [](quint16 code, int length) {
        QByteArray bytes = QByteArray::fromHex("0c000000"
                                               "0400") +
                           char(code & 0xFF) + char(code >> 8) + QByteArray::fromHex("01000000");
        return bytes.left(length);
    };
    const Case cases[] = {
        {"0xC201", container(0xC201, 12), 1}, {"0xC203", container(0xC203, 12), 1},
        {"0xC204", container(0xC204, 12), 1}, {"8 bytes of 0xC201", container(0xC201, 8), 1},
        {"0xC202", container(0xC202, 12), 0}, {"0x4002", container(0x4002, 12), 0},
        {"7 bytes", container(0xC201, 7), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SonyRig rig;
        rig.start();
        rig.run(300ms);
        // The clock stands at 0.3 s and settle() does not move it to the next firing at 1 s, so a
        // further poll can come from the event alone.
        const qsizetype before = rig.polls();
        rig.tether->ptpEvent(c.event);
        rig.settle();
        EXPECT_EQ(rig.polls() - before, c.polls);
    }

    // From the camera's interrupt endpoint, while the handshake is still failing: ignored.
    SonyRig rig;
    // Four failures put the tries of step 2 at 0, 0.5, 1, 1.5 and 2 s, and the last one succeeds.
    // The first event therefore falls into the handshake. After 2.1 s the first timed poll is over
    // and the next is due at 3 s, so the second event has the following 10 ms to itself.
    rig.sony->failStep(2, 0x2019, 4);
    rig.start();
    rig.sony->usb()->sendEvent(0xC201, {1});
    rig.run(100ms);
    EXPECT_EQ(rig.polls(), 0);
    rig.run(2s); // connected now: the camera's events count
    const qsizetype before = rig.polls();
    rig.sony->usb()->sendEvent(0xC203);
    rig.run(10ms);
    EXPECT_EQ(rig.polls() - before, 1);
}

TEST(SonyTether, FailedDownloadsAreAskedForAgainOnTheNextPoll)
{
    SonyRig rig;
    rig.sony->addShot({"DSC00007.JPG", "seven", 0x3801});
    // Four bad answers are lined up for the same shot: one for its info, then three for its bytes.
    // run() ends at 4.99 s, which leaves room for the polls at 1, 2, 3 and 4 s and so for one more
    // attempt after each failure.
    rig.sony->answerNext({0x1008, 0xFFFFC001u, std::nullopt, 0x2002, 1});
    rig.sony->answerNext({0x1009, 0xFFFFC001u, std::nullopt, 0x2001, 2}); // OK without bytes
    rig.sony->answerNext({0x1009, 0xFFFFC001u, std::nullopt, 0x2019, 1});
    rig.start();
    rig.run(990ms);
    EXPECT_TRUE(rig.logged("Sony GetObjectInfo -> 0x2002"));
    EXPECT_EQ(rig.polls(), 1) << "a failure starts no poll of its own";
    rig.run(4s);

    QStringList failures;
    for (const QString &line : rig.log) {
        if (line.startsWith("✗"))
            failures << line;
    }
    // A reply of 0x2001 without bytes counts as a failure, so no empty file is saved. The failed
    // info request has its own log line and is not among these.
    EXPECT_EQ(failures,
              (QStringList{"✗ GetObject DSC00007.JPG -> 0x2001, retrying",
                           "✗ GetObject DSC00007.JPG -> 0x2001, retrying", "✗ GetObject DSC00007.JPG -> 0x2019"}));
    ASSERT_EQ(rig.saved.size(), 1);
    EXPECT_EQ(readFile(rig.saved.first()), "seven");
    EXPECT_FALSE(rig.tether->downloading());
}

TEST(SonyTether, AShotWithoutANameIsSavedUnderTheFallbackNameWithoutOverwriting)
{
    EXPECT_EQ(SonyTether::fallbackName(0x3801, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::LocalTime)),
              "SONY_20260304_050607.JPG");
    EXPECT_EQ(SonyTether::fallbackName(0xB101, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58), Qt::LocalTime)),
              "SONY_20261231_235958.ARW");

    struct Case {
        quint16 format;
        QString extension;
    };
    // Format 0x3801 gives JPG, and the other two, 0x0000 included, give ARW.
    for (const Case &c : {Case{0x3801, "JPG"}, Case{0xB101, "ARW"}, Case{0x0000, "ARW"}}) {
        SCOPED_TRACE(c.extension.toStdString());
        SonyRig rig;
        // The fallback name has a resolution of one second. Nothing up to the save may therefore
        // call run(), or the name taken below would no longer be the one the tether picks.
        const QString stem = "SONY_" + rig.clock.now().toLocalTime().toString("yyyyMMdd_HHmmss");
        QDir().mkpath(rig.destination);
        QFile taken(rig.destination + "/" + stem + "." + c.extension);
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        taken.write("older");
        taken.close();
        rig.sony->addShot({QString(), "unnamed", c.format});
        rig.start();
        rig.settle();

        EXPECT_TRUE(rig.logged("✓ Saved " + stem + "-1." + c.extension)) << rig.logText().toStdString();
        ASSERT_EQ(rig.saved.size(), 1);
        EXPECT_EQ(readFile(rig.saved.first()), "unnamed");
        EXPECT_EQ(readFile(taken.fileName()), "older");
    }
}

TEST(SonyTether, AShotThatCannotBeSavedIsKeptAndEndsInTheRescueFolder)
{
    struct Case {
        const char *what;
        bool repairedBeforeRetry;
    };
    for (const Case &c : {Case{"the destination stays unwritable", false}, Case{"the destination is repaired", true}}) {
        SCOPED_TRACE(c.what);
        SonyRig rig;
        const QString good = rig.destination;
        QFile blocker(rig.root.filePath("blocker"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The folder is looked up again for each try: changing it here, after the rig was built,
        // is enough to make saves fail, and putting it back later lets the retry succeed.
        rig.destination = blocker.fileName() + "/Pictures"; // under a file: no folder can be made
        const QString rescue = ShotSaver::rescueFolder();
        EXPECT_TRUE(rescue.startsWith(rig.root.filePath("data/Lumivare/"))) << rescue.toStdString();
        QDir().mkpath(rescue);
        // This file occupies the name in the rescue folder, so the rescued shot must become
        // DSC00001-1.JPG and leave it alone.
        QFile older(rescue + "/DSC00001.JPG");
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.close();

        rig.sony->addShot({"DSC00001.JPG", "first shot", 0x3801});
        rig.sony->addShot({"DSC00002.JPG", "second shot", 0x3801});
        rig.start();
        rig.run(500ms);
        EXPECT_TRUE(rig.tether->keepingShot());
        // The camera has already let go of the first shot and holds just the second. The tether's
        // copy is the last one, which is why it must be kept until it is written somewhere.
        EXPECT_EQ(rig.sony->shotsInMemory(), 1);
        ASSERT_FALSE(rig.log.filter("✗ Saving DSC00001.JPG: ").isEmpty()) << rig.logText().toStdString();
        EXPECT_EQ(rig.polls(), 1) << "no poll while a shot's bytes wait";

        if (c.repairedBeforeRetry)
            rig.destination = good;
        rig.run(500ms); // the timer's first firing tries again
        // Unrepaired, the second shot that followed is the one kept now.
        EXPECT_EQ(rig.tether->keepingShot(), !c.repairedBeforeRetry);
        const QString kept = rescue + "/DSC00001-1.JPG";
        if (c.repairedBeforeRetry) {
            ASSERT_EQ(rig.saved.size(), 2); // then the second shot follows at once
            EXPECT_EQ(readFile(rig.saved[0]), "first shot");
            EXPECT_EQ(readFile(rig.saved[1]), "second shot");
            EXPECT_FALSE(QFile::exists(kept));
            continue;
        }
        // The saved list is for files that reached the destination; a rescue shows up in the log
        // instead.
        EXPECT_TRUE(rig.saved.isEmpty()) << "a file in the rescue folder is no new shot";
        EXPECT_EQ(readFile(kept), "first shot");
        const QStringList keptLines = rig.log.filter("; kept in " + kept);
        ASSERT_EQ(keptLines.size(), 1) << rig.logText().toStdString();
        EXPECT_TRUE(keptLines.first().startsWith("✗ Saving DSC00001.JPG: Could not create the folder"));
        // Polling goes on: the second shot is kept in turn and rescued at the next firing.
        rig.run(1s);
        EXPECT_EQ(readFile(rescue + "/DSC00002.JPG"), "second shot");
        EXPECT_EQ(rig.sony->shotsInMemory(), 0);
    }
}

TEST(SonyTether, StoppingWritesOutAKeptShotAndEndsThePolls)
{
    SonyRig rig;
    QFile blocker(rig.root.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    rig.destination = blocker.fileName() + "/Pictures";
    rig.sony->addShot({"DSC00001.JPG", "first shot", 0x3801});
    rig.start();
    rig.run(200ms);
    // At 0.2 s the retry at 1 s has not come, so the shot is still in memory when stop() is
    // called.
    ASSERT_TRUE(rig.tether->keepingShot());

    rig.tether->stop();
    rig.settle();
    const qsizetype polls = rig.polls();
    // A new shot and its event would each give a running tether a reason to poll.
    rig.sony->addShot({"DSC00002.JPG", "second shot", 0x3801});
    rig.sony->usb()->sendEvent(0xC201);
    rig.run(3s);
    EXPECT_EQ(rig.polls(), polls);
    EXPECT_EQ(rig.tether->liveView().cancelled(), true);
    rig.tether.reset();
    // Shots are written on another thread. Wait for the writer first and deliver its posted events
    // afterwards, or the file and its log line might not be there yet.
    host::shotWriter().waitForDone();
    drainEvents();
    EXPECT_EQ(readFile(ShotSaver::rescueFolder() + "/DSC00001.JPG"), "first shot");
    EXPECT_EQ(rig.log.filter("; kept in ").size(), 1) << rig.logText().toStdString();
}
