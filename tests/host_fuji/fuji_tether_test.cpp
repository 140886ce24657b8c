// The Fujifilm tether's polling and downloads against the simulated camera in tether mode.
#include "fuji_fixture.h"

#include "ptp/ptp_codes.h"
#include "support/durable_files.h"

#include <QDir>

#include <cctype>

using namespace lumivare;
using namespace lumivare::host;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// The expected commands are spelled out in full, operation and parameters, so that comparing them
// with the recorded traffic also catches a right operation sent with a wrong parameter.
const Sent kDeviceInfo{ptp::GetDeviceInfo, {}, {}};
const Sent kChanges{ptp::GetDevicePropValue, {0xD212}, {}};
// The listing asks for all storages, with no filter on format or folder, which is why folders turn
// up among the handles too.
const Sent kListing{ptp::GetObjectHandles, {0xFFFFFFFF, 0, 0}, {}};
// The operations that belong to a download. The download cases filter the traffic by this list, so
// the number of polls in between does not matter to them.
const QList<quint16> kDownloadOps = {ptp::GetObjectInfo, ptp::GetObject, ptp::DeleteObject};

Sent objectInfo(quint32 handle)
{
    return {ptp::GetObjectInfo, {handle}, {}};
}
Sent get(quint32 handle)
{
    return {ptp::GetObject, {handle}, {}};
}
Sent del(quint32 handle)
{
    return {ptp::DeleteObject, {handle, 0}, {}};
}

// A parent of 0 puts the object at the top level. The simulated camera numbers objects from 1 in
// the order they are added, and the expected commands below rely on that.
SimulatedObject photo(const QString &name, const QByteArray &bytes, quint32 parent = 0)
{
    SimulatedObject object;
    object.name = name;
    object.bytes = bytes;
    object.parent = parent;
    return object;
}

// Pads the number to four digits, so 7 gives DSCF0007.JPG and 101 gives DSCF0101.JPG.
QString shotName(int i)
{
    return QStringLiteral("DSCF%1.JPG").arg(i, 4, 10, QLatin1Char('0'));
}

using FujiTetherTest = FujiFixture;

} // namespace

// The size of the first listing picks the way of polling: up to 100 objects the tether lists them
// again at each tick, and from 101 on it waits for the change list to report something. Each case
// checks the start, one quiet tick and, where it makes a difference, one tick after a change.
TEST_F(FujiTetherTest, StartReadsTheDeviceAndTheFirstListingFixesThePolling)
{
    // The two lists of commands are the whole traffic of one tick, in order. An empty
    // tickAfterChange skips the second tick, because such a case lists at each tick whether or not
    // anything changed.
    struct Case {
        const char *name;
        int objects;
        bool changeList;
        bool catchUp;
        bool blindPolling;
        QStringList lines;
        QList<Sent> nextTick;
        QList<Sent> tickAfterChange;
    };
    const QString leaving100 = "Leaving 100 photo(s) taken before the app opened";
    const QString leaving101 = "Leaving 101 photo(s) taken before the app opened";
    // The pair 100 and 101 pins the limit from both sides. The fourth case is listed every second
    // as well, yet blindPolling stays false: there the reason is the lack of a change list and not
    // the short listing, and so the log line says nothing about checking every second.
    const Case cases[] = {
        {"100 objects: listed every second",
         100,
         true,
         false,
         true,
         {"Camera lists 100 object(s); checking for new shots every second", leaving100},
         {kChanges, kListing},
         {}},
        {"101 objects: listed after a change",
         101,
         true,
         false,
         false,
         {"Camera lists 101 object(s)", leaving101},
         {kChanges},
         {kChanges, kListing}},
        {"101 objects and catch-up: nothing downloaded",
         101,
         true,
         true,
         false,
         {"Camera lists 101 object(s)", leaving101},
         {kChanges},
         {kChanges, kListing}},
        {"101 objects without a change list: listed every second",
         101,
         false,
         false,
         false,
         {"Camera lists 101 object(s)", leaving101},
         {kListing},
         {}},
        {"no objects",
         0,
         true,
         true,
         true,
         {"Camera lists 0 object(s); checking for new shots every second"},
         {kChanges, kListing},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the camera, the log and the folder have to start afresh
        // before each of them.
        reset();
        connect({.changeList = c.changeList});
        for (int i = 1; i <= c.objects; ++i)
            simulated->addObject(photo(shotName(i), fakeJpeg(QByteArray::number(i))));
        startTether(c.catchUp);
        ASSERT_TRUE(tether);

        const SimulatedPersonality &personality = simulated->personality();
        // The log counts distinct operations, so an operation that the personality lists twice
        // must count once here too.
        const qsizetype ops = QSet<quint16>(personality.operations.cbegin(), personality.operations.cend()).size();
        const QString vendor =
            QStringLiteral("PTP vendor 0x0000000E \"fujifilm.co.jp: 1.0;\", %1 ops, %2 props, D212: %3")
                .arg(ops)
                .arg(personality.properties.size())
                .arg(c.changeList ? "true" : "false");
        EXPECT_EQ(logSinceMark(), QStringList{vendor} + c.lines);
        // With a change list the tether reads it once before the first listing. Without one that
        // read must be missing altogether, not sent and refused.
        QList<Sent> start = {kDeviceInfo};
        if (c.changeList)
            start << kChanges;
        start << kListing;
        EXPECT_EQ(traffic(), start);
        EXPECT_EQ(tether->blindPolling(), c.blindPolling);
        EXPECT_EQ(tether->supportsFujiEvents(), c.changeList);
        EXPECT_EQ(tether->shutter().supported(), true);
        EXPECT_EQ(tether->liveView().supported(), true);
        // What is known exists once the first listing has been answered, so this has to hold
        // before the next line looks inside.
        ASSERT_TRUE(tether->known());
        EXPECT_EQ(tether->known()->size(), c.objects) << "the live view object is never one of them";

        // From this mark on, the traffic holds nothing of the start. One second is one tick, so a
        // second poll would show up as extra commands.
        mark();
        run(1000ms);
        EXPECT_EQ(traffic(), c.nextTick);
        if (!c.tickAfterChange.isEmpty()) {
            fuji->reportChange();
            mark();
            run(1000ms);
            EXPECT_EQ(traffic(), c.tickAfterChange);
        }
        // No case may download or delete anything, not even the one with catch-up, since 101
        // objects are more than catch-up takes on.
        EXPECT_TRUE(files().isEmpty());
        EXPECT_TRUE(fuji->deleted().isEmpty());
    }
}

TEST_F(FujiTetherTest, AFailedDeviceInfoLeavesTheTetherIdle)
{
    connect();
    openCamera();
    // The answer 0x2002 is a general error. The handler is set after the camera is opened and
    // before the tether exists, so it hits the tether's very first command.
    simulated->setHandler(ptp::GetDeviceInfo,
                          [](const SimulatedUsbCamera::Command &) { return SimulatedUsbCamera::Reply{0x2002}; });
    createTether();
    // Three seconds would give three ticks if polling had started after all. Live view and the
    // shutter must report no support, since that is decided from the device information.
    run(3000ms);
    EXPECT_EQ(traffic(), QList<Sent>{kDeviceInfo}) << "no polling";
    EXPECT_EQ(logSinceMark(), QStringList{"PTP GetDeviceInfo -> 0x2002"});
    EXPECT_EQ(tether->liveView().supported(), false);
    EXPECT_EQ(tether->shutter().supported(), false);
}

// With 101 objects the tether does not list at each tick, so a listing in the traffic can be put
// down to the change list. With 100 or fewer, all the cases would look alike.
TEST_F(FujiTetherTest, ChangeListDecidesWhenAListingIsForced)
{
    connect();
    for (int i = 1; i <= 101; ++i)
        simulated->addObject(photo(shotName(i), fakeJpeg(QByteArray::number(i))));
    startTether();
    ASSERT_FALSE(tether->blindPolling());

    // The count promises two entries, but the eight bytes after it hold one whole entry of six
    // bytes, a property and its value, and the first two bytes of another. The parser must go by
    // the bytes that are there and still use the whole entry.
    QByteArray twoCountedOneFits = QByteArray::fromHex("0200"
                                                       "0ED2"
                                                       "05000000"
                                                       "0150");
    // The opposite mismatch: one whole entry follows a count of zero. Here the count wins, and no
    // listing may follow.
    QByteArray countZeroWithBytes = QByteArray::fromHex("0000"
                                                        "0ED2"
                                                        "05000000");
    struct Case {
        const char *name;
        std::function<void()> camera;
        QList<Sent> tick;
        QStringList lines;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, {kChanges}, {}},
        {"one change",
         [&] { fuji->reportChange(0xD20E, 5); },
         {kChanges, kListing},
         {"Fuji changes: 0xD20E=0x00000005"}},
        {"count 2 with 8 bytes of entries: the entry that fits",
         [&] { fuji->answerChangeListOnce(twoCountedOneFits); },
         {kChanges, kListing},
         {"Fuji changes: 0xD20E=0x00000005"}},
        {"count 0: no change whatever follows",
         [&] { fuji->answerChangeListOnce(countZeroWithBytes); },
         {kChanges},
         {}},
        {"a short answer: no change", [&] { fuji->answerChangeListOnce(QByteArray(1, '\x01')); }, {kChanges}, {}},
    };
    // The same tether runs through all the cases. Each change is used up by the tick that reads
    // it; if it were not, the next case would see a listing it does not expect.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.camera();
        mark();
        run(1000ms);
        EXPECT_EQ(traffic(), c.tick);
        EXPECT_EQ(logSinceMark(), c.lines);
    }
}

// One download session: what is on the camera and the disk beforehand, and what has to be there
// afterwards. The files are the whole content of the folder, while saved holds the names reported
// as new, so a photo that was already on the disk appears in the first and not in the second.
struct DownloadCase {
    const char *name;
    std::function<void(FujiFixture &)> setup; // before the tether starts, with catch-up set
    std::function<void(FujiFixture &)> later; // after the first listing, before the ticks
    Milliseconds ticks;
    QList<Sent> downloads; // GetObjectInfo, GetObject and DeleteObject in order
    QMap<QString, QByteArray> files;
    QStringList saved;
    QStringList lines;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// DownloadCase. Without it a failing test would print the raw bytes of the case instead of its
// name.
void PrintTo(const DownloadCase &c, std::ostream *os)
{
    *os << c.name;
}

class FujiDownloadTest : public FujiFixture, public ::testing::WithParamInterface<DownloadCase> {};

// Catch-up is on, so photos added in the setup are fetched as part of the start, and cases without
// a later event can do with 0 ms of ticks. Longer times are there to show that nothing more
// happens.
TEST_P(FujiDownloadTest, DownloadsSavesAndReleases)
{
    const DownloadCase &c = GetParam();
    connect();
    c.setup(*this);
    startTether(true);
    ASSERT_TRUE(tether);
    // Most cases leave this function empty, and calling an empty std::function would throw.
    if (c.later)
        c.later(*this);
    run(c.ticks);

    // Compares the exact order and number of the download commands. A retry too many, or a delete
    // ahead of its read, fails here.
    EXPECT_EQ(only(traffic(), kDownloadOps), c.downloads);
    EXPECT_EQ(files(), c.files);
    EXPECT_EQ(savedNames(), c.saved);
    EXPECT_TRUE(inOrder(logLines, c.lines));
    EXPECT_TRUE(fuji->deletedUnread().isEmpty()) << "a photo deleted on the camera before it was read is lost";
    EXPECT_TRUE(tether->downloading().isEmpty());
}

// The three photos have the same size on purpose: fakeJpeg adds four bytes to the seven of the
// text, hence the 11 bytes in the log lines. A test that swaps one for another therefore changes
// the content and not the size.
const QByteArray kPhotoA = fakeJpeg("photo A");
const QByteArray kPhotoB = fakeJpeg("photo B");
const QByteArray kPhotoC = fakeJpeg("photo C");
const QByteArray kLarge = fakeJpeg(QByteArray(1'499'996, 'x'));

INSTANTIATE_TEST_SUITE_P(
    Cases, FujiDownloadTest,
    ::testing::Values(
        DownloadCase{"catch-up in ascending handle order",
                     [](FujiFixture &f) {
                         // The big photo comes first, so an order that depended on size or on how
                         // long a write takes would show. The expected traffic is in three rounds:
                         // all the infos, then all the reads, then the deletes, each by ascending
                         // handle.
                         f.simulated->addObject(photo("DSCF0001.JPG", kLarge));
                         f.simulated->addObject(photo("DSCF0002.JPG", kPhotoB));
                         f.simulated->addObject(photo("DSCF0003.JPG", kPhotoC));
                     },
                     {},
                     0ms,
                     {objectInfo(1), objectInfo(2), objectInfo(3), get(1), get(2), get(3), del(1), del(2), del(3)},
                     {{"DSCF0001.JPG", kLarge}, {"DSCF0002.JPG", kPhotoB}, {"DSCF0003.JPG", kPhotoC}},
                     {"DSCF0001.JPG", "DSCF0002.JPG", "DSCF0003.JPG"},
                     {"Camera lists 3 object(s); checking for new shots every second",
                      "New shot: DSCF0001.JPG (1.50 MB)", "New shot: DSCF0002.JPG (11 bytes)",
                      "New shot: DSCF0003.JPG (11 bytes)", "✓ Saved DSCF0001.JPG", "✓ Saved DSCF0002.JPG",
                      "✓ Saved DSCF0003.JPG"}},
        DownloadCase{"a folder and the live view object are never downloaded",
                     [](FujiFixture &f) {
                         // The folder takes handle 1 and the photo inside it handle 2, with 1 as
                         // its parent. The tether has to ask for the info to learn that handle 1
                         // is a folder; after that it neither reads nor deletes it, and does not
                         // ask again in the next two seconds.
                         SimulatedObject folder = photo("100_FUJI", {});
                         folder.format = ptp::FormatAssociation;
                         f.simulated->addObject(folder);
                         f.simulated->addObject(photo("DSCF0001.JPG", kPhotoA, 1));
                     },
                     {},
                     2000ms,
                     {objectInfo(1), objectInfo(2), get(2), del(2)},
                     {{"DSCF0001.JPG", kPhotoA}},
                     {"DSCF0001.JPG"},
                     {"Camera lists 2 object(s); checking for new shots every second", "✓ Saved DSCF0001.JPG"}},
        DownloadCase{"an empty file name",
                     [](FujiFixture &f) { f.simulated->addObject(photo("", kPhotoA)); },
                     {},
                     0ms,
                     {objectInfo(1), get(1), del(1)},
                     {{"FUJI_0x00000001.JPG", kPhotoA}},
                     {"FUJI_0x00000001.JPG"},
                     {"New shot: FUJI_0x00000001.JPG (11 bytes)", "✓ Saved FUJI_0x00000001.JPG"}},
        DownloadCase{"same name, another size: saved as -1",
                     [](FujiFixture &f) {
                         // The older file has 14 bytes and the new photo 11. The file on the disk
                         // must stay as it is, so the new photo gets the suffix, and it is
                         // reported under the name it was really saved as.
                         f.writeFile("DSCF0001.JPG", "an older photo");
                         f.simulated->addObject(photo("DSCF0001.JPG", kPhotoA));
                     },
                     {},
                     0ms,
                     {objectInfo(1), get(1), del(1)},
                     {{"DSCF0001.JPG", "an older photo"}, {"DSCF0001-1.JPG", kPhotoA}},
                     {"DSCF0001-1.JPG"},
                     {"New shot: DSCF0001.JPG (11 bytes)", "✓ Saved DSCF0001-1.JPG"}},
        DownloadCase{"same name and size, other bytes: both photos kept",
                     [](FujiFixture &f) {
                         // Both photos have 11 bytes, so name and size from GetObjectInfo cannot
                         // tell them apart. Skipping the download on such a match would lose photo
                         // A when the camera deletes it.
                         f.writeFile("DSCF0001.JPG", kPhotoB);
                         f.simulated->addObject(photo("DSCF0001.JPG", kPhotoA));
                     },
                     {},
                     0ms,
                     {objectInfo(1), get(1), del(1)},
                     {{"DSCF0001.JPG", kPhotoB}, {"DSCF0001-1.JPG", kPhotoA}},
                     {"DSCF0001-1.JPG"},
                     {"New shot: DSCF0001.JPG (11 bytes)", "✓ Saved DSCF0001-1.JPG"}},
        DownloadCase{"same bytes already saved: one file, released after reading",
                     [](FujiFixture &f) {
                         // The photo is read although name and size match, because its bytes are
                         // what shows it to be the same. It is then deleted on the camera without
                         // a second file and without a report, which is why saved and the log
                         // lines are empty.
                         f.writeFile("DSCF0001.JPG", kPhotoA);
                         f.simulated->addObject(photo("DSCF0001.JPG", kPhotoA));
                     },
                     {},
                     2000ms,
                     {objectInfo(1), get(1), del(1)},
                     {{"DSCF0001.JPG", kPhotoA}},
                     {},
                     {}},
        DownloadCase{"a new shot after the first listing",
                     [](FujiFixture &) {},
                     [](FujiFixture &f) { f.fuji->takePicture("DSCF0007.JPG", kPhotoA); },
                     1000ms,
                     {objectInfo(1), get(1), del(1)},
                     {{"DSCF0007.JPG", kPhotoA}},
                     {"DSCF0007.JPG"},
                     {"Fuji changes: 0xD20E=0x00000001", "New shot: DSCF0007.JPG (11 bytes)", "✓ Saved DSCF0007.JPG"}},
        DownloadCase{"GetObjectInfo fails: not tried again",
                     [](FujiFixture &f) {
                         f.simulated->addObject(photo("DSCF0001.JPG", kPhotoA));
                         // The handle stays on the camera, and with one object the tether lists it
                         // again at each tick. Three seconds of that must not lead to a second
                         // request for its info.
                         f.fuji->failGetObjectInfo(1, 0x2002);
                     },
                     {},
                     3000ms,
                     {objectInfo(1)},
                     {},
                     {},
                     {"GetObjectInfo 0x00000001 -> 0x2002"}},
        DownloadCase{"GetObject fails once, then succeeds",
                     [](FujiFixture &f) {
                         f.simulated->addObject(photo("DSCF0001.JPG", kPhotoA));
                         // One failure is set up for handle 1. The retry begins again at
                         // GetObjectInfo, so both commands appear twice, and the delete follows
                         // the read that worked.
                         f.fuji->failGetObject(1, 1, 0x2002);
                     },
                     {},
                     3000ms,
                     {objectInfo(1), get(1), objectInfo(1), get(1), del(1)},
                     {{"DSCF0001.JPG", kPhotoA}},
                     {"DSCF0001.JPG"},
                     {"GetObject DSCF0001.JPG -> 0x2002, retrying (1/3)", "✓ Saved DSCF0001.JPG"}},
        DownloadCase{"a short file answered OK stays a failed download, then comes whole",
                     [](FujiFixture &f) {
                         f.simulated->addObject(photo("DSCF0001.JPG", kPhotoA));
                         // The camera answers 0x2001, which means success, but sends 5 of the 11
                         // bytes. The response code is therefore not enough: the length has to
                         // match the size announced before the photo may be saved and deleted.
                         f.fuji->shortenGetObject(1, 5);
                     },
                     {},
                     3000ms,
                     {objectInfo(1), get(1), objectInfo(1), get(1), del(1)},
                     {{"DSCF0001.JPG", kPhotoA}},
                     {"DSCF0001.JPG"},
                     {"GetObject DSCF0001.JPG -> 0x2001 with 5 of 11 bytes, retrying (1/3)", "✓ Saved DSCF0001.JPG"}},
        DownloadCase{"GetObject fails three times: given up, left on the camera",
                     [](FujiFixture &f) {
                         f.simulated->addObject(photo("DSCF0001.JPG", kPhotoA));
                         // Ten failures are set up, more than the tether may use, so it is the
                         // tether's own limit that ends the tries after the third. Five seconds
                         // leave time for a fourth, and the missing delete shows that the photo
                         // stays on the camera.
                         f.fuji->failGetObject(1, 10, 0x2002);
                     },
                     {},
                     5000ms,
                     {objectInfo(1), get(1), objectInfo(1), get(1), objectInfo(1), get(1)},
                     {},
                     {},
                     {"GetObject DSCF0001.JPG -> 0x2002, retrying (1/3)",
                      "GetObject DSCF0001.JPG -> 0x2002, retrying (2/3)",
                      "✗ GetObject DSCF0001.JPG -> 0x2002, giving up"}}),
    [](const ::testing::TestParamInfo<DownloadCase> &param) {
        // GoogleTest accepts letters, digits and underscores in these names, so anything else
        // becomes an underscore: "fails once, then" turns into "fails_once__then". The names must
        // also stay unique, so two cases may not differ in punctuation alone. The cast is needed
        // because isalnum is undefined for negative characters.
        std::string name;
        for (const char *p = param.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST_F(FujiTetherTest, AnUnwritableFolderKeepsThePhotoOnTheCamera)
{
    connect();
    simulated->addObject(photo("DSCF0001.JPG", kPhotoA));
    // A plain file stands where the path needs a folder, so the photos folder cannot be created.
    // Unlike removed permissions, this also works when the tests run as root.
    writeFile("blocker", "a file where the folder should be");
    folder = QDir(folder).filePath("blocker/photos");
    startTether(true);
    run(3000ms);
    EXPECT_TRUE(fuji->deleted().isEmpty());
    EXPECT_TRUE(saved.isEmpty());
    // The read itself succeeded and the write failed. Reading the photo again at each tick would
    // not help, so one read and one error line are expected over three seconds.
    EXPECT_EQ(countOf(traffic(), get(1)), 1) << "not tried again";
    ASSERT_EQ(logLines.filter("✗ Saving DSCF0001.JPG: ").size(), 1) << logLines.join("\n").toStdString();
}

TEST_F(FujiTetherTest, ThePhotoIsOnTheDiskBeforeTheCameraDeletesIt)
{
    DurableFiles durable;
    connect();
    QStringList unsafeDeletes;
    // The check runs at the moment of the delete, since afterwards the file would be on the disk
    // either way. The path is built from the camera's name, which holds as long as no photo here
    // needs a suffix.
    fuji->setOnDelete([&](quint32, const SimulatedObject &photo) {
        const QString path = QDir(folder).filePath(photo.name);
        if (!durable.contains(path))
            unsafeDeletes << photo.name;
    });
    simulated->addObject(photo("DSCF0001.JPG", kPhotoA));
    startTether(true);
    // The first photo comes in by catch-up and this one by polling, so both ways into the download
    // are covered.
    fuji->takePicture("DSCF0002.JPG", kPhotoB);
    run(2000ms);

    EXPECT_EQ(fuji->deleted(), (QList<quint32>{1, 2}));
    EXPECT_TRUE(unsafeDeletes.isEmpty()) << unsafeDeletes.join(", ").toStdString();
}

TEST_F(FujiTetherTest, APhotoBeingWrittenWhenTheTetherGoesIsStillReported)
{
    connect();
    simulated->addObject(photo("DSCF0001.JPG", kPhotoA));
    openCamera();
    // The tether is built by hand so that the test can stop it at an exact point. The folder is
    // passed as a function and not as a value, so the tether asks for it when it needs it.
    tether = std::make_unique<FujiTether>(
        *camera, true, [this] { return folder; }, logger(), savedRecorder(), clock);
    tether->start();
    clock.advance(0ms); // listed and read; the photo is on its way to the disk
    // Makes sure the read is complete. Without that there would be no bytes to write, and the rest
    // of the test would say nothing about a pending write.
    ASSERT_EQ(fuji->read(), QList<quint32>{1});
    // The tether is gone before settle lets the write finish. The report and the log line must
    // therefore not depend on the tether still being alive, while the delete does need it and is
    // left out.
    tether->stop();
    tether.reset();
    settle();

    EXPECT_EQ(savedNames(), QStringList{"DSCF0001.JPG"});
    EXPECT_EQ(files().value("DSCF0001.JPG"), kPhotoA);
    EXPECT_TRUE(logLines.contains("✓ Saved DSCF0001.JPG"));
    EXPECT_TRUE(fuji->deleted().isEmpty()) << "the camera keeps its copy";
}
