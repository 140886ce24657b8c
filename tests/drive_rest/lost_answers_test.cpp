// The end of an upload in a network outage: the answer that completes the file is lost and the
// question about the session's state fails too. The queue keeps the session with its entry and
// asks again later, so the photo is stored once; a session Drive has forgotten is replaced only
// after Drive was asked whether the file arrived. And a thousand uploads through such faults.
#include "drive_rest_fixture.h"

#include "base/preferences.h"
#include "cloud/drive/drive_entry.h"
#include "cloud/drive/drive_uploader.h"
#include "cloud/drive_rest/queue_hooks.h"
#include "fakes/memory_credential_store.h"
#include "l10n/language.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace lumivare::testing {
namespace {

// The status stands twice, as the HTTP status and as the code in the JSON body, so both ways of
// reading the failure agree.
HttpReply driveFailure(int status)
{
    return HttpReply::json({{"error", QJsonObject{{"code", status}, {"message", "failed"}}}}, status);
}

// Each test makes its queue with uploader(), feeds it with shot() and finishes it with runOut().
// The preferences and the fake Drive belong to the fixture and outlive any one queue, so what a
// queue leaves behind can be picked up by the next.
class LostAnswersTest : public DriveRestTest {
protected:
    void SetUp() override
    {
        DriveRestTest::SetUp();
        // The language is set through one shared instance, so it is fixed here and not inherited
        // from an earlier test.
        l10n::Language::instance().set(l10n::AppLanguage::en);
        orderFolder = drive.addFolder(QStringLiteral("A1 originals"));
        QDir().mkpath(folder.filePath(QStringLiteral("order")));
    }

    // Builds a queue the way a program start would: hooks, account and route first, then load()
    // takes in the entries stored in preferences. A second call in the same test therefore stands
    // for a restart.
    std::unique_ptr<DriveUploader> uploader()
    {
        auto made = std::make_unique<DriveUploader>(
            *client, credentials, clock, DesktopGoogleConfig{},
            [](QString, bool) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }, &network);
        // The client is shared by all queues of a test, so its hooks must be pointed at the newest
        // queue.
        client->setHooks(queueHooks(*made));
        DriveAccount kiosk;
        kiosk.token = []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("drive-access"); };
        kiosk.forget = [this] { ++forgets; };
        made->setAccount(QStringLiteral("kiosk"), kiosk);
        DriveTarget order;
        order.account = QStringLiteral("kiosk");
        order.route = QStringLiteral("A1");
        order.originals = orderFolder;
        // Files in this local folder go to orderFolder on Drive, which the tests check through the
        // parents of the stored file.
        made->setRoute(folder.filePath(QStringLiteral("order")), order);
        await(made->load(preferences));
        return made;
    }

    // Writes below order/, the folder that uploader() routes, so the photo finds its target. SetUp
    // has made that folder, because write() opens a file but creates no directories.
    QString shot(const QString &name, const QByteArray &bytes)
    {
        return QFileInfo(write(QStringLiteral("order/") + name, bytes)).absoluteFilePath();
    }

    // Lets the run end, then waits out the queue's 5 s pauses until the queue is empty; bounded.
    void runOut(DriveUploader &queue)
    {
        for (int round = 0; round < 20; ++round) {
            ASSERT_TRUE(processEventsUntil([&] { return !queue.running(); }, 30'000));
            // Also returns when entries are left but no retry is waiting, since moving the clock
            // would not help then. Callers must check for themselves that the queue is empty.
            if (queue.queue().isEmpty() || !queue.retryWaiting())
                return;
            // The pause runs on the manual clock, so a retry costs no real time: twenty rounds
            // cover up to 100 s of pauses.
            clock.advance(DriveUploader::kRetryDelay);
        }
    }

    // A session is opened by a POST, while bytes and status questions travel as PUT. The count
    // therefore rises with each new session and not with each resend.
    qsizetype sessionsStarted() const { return drive.requestsTo("POST", QStringLiteral("/upload/")).size(); }

    // The folder is a member of the base class, so it exists when this initialiser asks it for a
    // path.
    Preferences preferences{folder.filePath(QStringLiteral("prefs.json"))};
    MemoryCredentialStore credentials;
    QString orderFolder;
    int forgets = 0;
};

// One way in which the question about a session's state can fail; the answer is what the fake
// gives to the first such question.
struct StatusFailure {
    const char *what;
    HttpReply answer;
};
// GoogleTest finds this function by its name and prints the case as its short text, not as raw
// bytes.
void PrintTo(const StatusFailure &c, std::ostream *out)
{
    *out << c.what;
}

class FailedStatusQueryTest : public LostAnswersTest, public ::testing::WithParamInterface<StatusFailure> {};

// Traced: all 30,000 bytes arrive but their answer is lost, and the first status question fails,
// so the run ends with the entry still queued. After the pause a second question on the same
// session learns that the file is complete.
TEST_P(FailedStatusQueryTest, IsAskedAgainOnTheSameSessionAndThePhotoIsStoredOnce)
{
    const QByteArray bytes(30'000, 'a');
    drive.loseByteAnswers = 1;
    // Only one prepared answer: the first question fails with it, and the question after the pause
    // gets the real state.
    drive.statusAnswers = {GetParam().answer};
    auto queue = uploader();
    queue->enqueue(shot(QStringLiteral("a.jpg"), bytes));

    ASSERT_TRUE(processEventsUntil([&] { return !queue->running(); }));
    ASSERT_EQ(queue->queue().size(), 1) << GetParam().what;
    // The session stays with the entry, in the stored queue too.
    const DriveEntry waiting = DriveEntry::parse(preferences.texts("drive.queue").value_or(QStringList()).value(0));
    // Must be fatal, because the next line reads through the optional.
    ASSERT_TRUE(waiting.session) << GetParam().what;
    EXPECT_EQ(waiting.session->length, bytes.size());
    EXPECT_TRUE(queue->retryWaiting());

    runOut(*queue);
    EXPECT_TRUE(queue->queue().isEmpty()) << GetParam().what;
    const QList<FakeGoogleDrive::Item> stored = drive.named(QStringLiteral("a.jpg"));
    ASSERT_EQ(stored.size(), 1) << GetParam().what;
    EXPECT_TRUE(stored[0].content == bytes);
    // One session means that the bytes were never started afresh, which could have left a second
    // copy. The two questions are the failed one and the one after the pause.
    EXPECT_EQ(sessionsStarted(), 1) << GetParam().what;
    EXPECT_EQ(drive.statusQueries(), 2) << GetParam().what;
}

// The 401 belongs here too: an answer about the token says nothing about the bytes, so the session
// has to survive it like a dropped connection or a 503.
INSTANTIATE_TEST_SUITE_P(Failures, FailedStatusQueryTest,
                         ::testing::Values(StatusFailure{"dropped", HttpReply::dropped()},
                                           StatusFailure{"503", driveFailure(503)},
                                           StatusFailure{"401", driveFailure(401)}));

// The first queue is destroyed with its entry unfinished, so only the preferences carry the
// session over to the second queue.
TEST_F(LostAnswersTest, TheNextStartResumesTheStoredSession)
{
    const QByteArray bytes(20'000, 'b');
    drive.loseByteAnswers = 1;
    drive.statusAnswers = {HttpReply::dropped()};
    {
        auto first = uploader();
        first->enqueue(shot(QStringLiteral("b.jpg"), bytes));
        ASSERT_TRUE(processEventsUntil([&] { return !first->running(); }));
        ASSERT_EQ(first->queue().size(), 1);
    }
    auto next = uploader();
    runOut(*next);

    EXPECT_TRUE(next->queue().isEmpty());
    ASSERT_EQ(drive.named(QStringLiteral("b.jpg")).size(), 1);
    EXPECT_EQ(sessionsStarted(), 1);
    // This queue was never given the photo by enqueue(); it knows the path from the stored entry
    // alone and still reports it as done.
    EXPECT_EQ(next->stateOf(folder.filePath(QStringLiteral("order/b.jpg"))), UploadState::done);
}

// What Drive holds when it forgets the session, and how many sessions the photo needs in total.
struct ForgottenCase {
    const char *what;
    bool arrived; // the whole file had reached Drive before the session was forgotten
    qsizetype sessions;
};
void PrintTo(const ForgottenCase &c, std::ostream *out)
{
    *out << c.what;
}

class ForgottenSessionTest : public LostAnswersTest, public ::testing::WithParamInterface<ForgottenCase> {};

// In both cases the first run leaves an entry whose session is then forgotten. If the file had
// arrived, Drive finds it by its key and no new session is opened, so the total stays 1. If the
// upload was cut at byte 10,000, nothing is found and a second session sends the photo, so the
// total is 2.
TEST_P(ForgottenSessionTest, IsReplacedOnlyWhenDriveHasNoSuchFile)
{
    const ForgottenCase c = GetParam();
    const QByteArray bytes(40'000, 'c');
    if (c.arrived)
        drive.loseByteAnswers = 1;
    else
        drive.dropUploadAt(10'000);
    // Without this failure the first run could ask for the state and finish at once, and no
    // waiting entry would be left to test.
    drive.statusAnswers = {HttpReply::dropped()};
    auto queue = uploader();
    queue->enqueue(shot(QStringLiteral("c.jpg"), bytes));
    ASSERT_TRUE(processEventsUntil([&] { return !queue->running(); }));
    ASSERT_EQ(queue->queue().size(), 1);
    // Has to come after the first run has ended and before runOut() moves the clock, so that the
    // retry is what meets the unknown session.
    drive.forgetSessions();

    runOut(*queue);
    EXPECT_TRUE(queue->queue().isEmpty()) << c.what;
    const QList<FakeGoogleDrive::Item> stored = drive.named(QStringLiteral("c.jpg"));
    ASSERT_EQ(stored.size(), 1) << c.what;
    EXPECT_TRUE(stored[0].content == bytes) << c.what;
    EXPECT_EQ(stored[0].parents, QStringList{orderFolder});
    EXPECT_EQ(sessionsStarted(), c.sessions) << c.what;
    // The file carries the key it was searched by.
    EXPECT_EQ(stored[0].appProperties.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Sessions, ForgottenSessionTest,
                         ::testing::Values(ForgottenCase{"arrived", true, 1}, ForgottenCase{"cut short", false, 2}));

// Builds its own queue on the plain fixture, because the preferences here may lie outside the
// scratch folder.
TEST_F(DriveRestTest, AThousandFilesThroughLostAnswersAndStateQuestionsArriveOnceEach)
{
    l10n::Language::instance().set(l10n::AppLanguage::en);
    drive.setLostAnswers(0.1, 4711);
    const QString orderFolder = drive.addFolder(QStringLiteral("Order B2 originals"));

    // The queue writes its preferences after every step; in memory the soak does not wait for a
    // shared disk a few thousand times.
    QTemporaryDir memory(QStringLiteral("/dev/shm/lumivare-soak-XXXXXX"));
    // Falls back to the scratch folder where the memory directory cannot be made. The preferences
    // are declared after that directory, so they are destroyed before it is removed.
    Preferences preferences{(memory.isValid() ? memory : folder).filePath(QStringLiteral("prefs.json"))};
    MemoryCredentialStore credentials;
    DriveUploader uploader(
        *client, credentials, clock, DesktopGoogleConfig{},
        [](QString, bool) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }, &network);
    DriveAccount kiosk;
    kiosk.token = []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("drive-access"); };
    uploader.setAccount(QStringLiteral("kiosk"), kiosk);
    DriveTarget order;
    order.account = QStringLiteral("kiosk");
    order.route = QStringLiteral("B2");
    order.originals = orderFolder;
    uploader.setRoute(folder.filePath(QStringLiteral("order")), order);
    await(uploader.load(preferences));

    QDir().mkpath(folder.filePath(QStringLiteral("order")));
    // A fixed seed gives the same sizes and bytes on every run, so a failure can be repeated.
    QRandomGenerator random(11);
    QMap<QString, QByteArray> sent;
    // The shots come in sessions of a hundred; each session's queue runs out before the next.
    for (int session = 0; session < 10; ++session) {
        for (int i = session * 100; i < (session + 1) * 100; ++i) {
            // The upper bound is exclusive, so sizes run from 200 to 2,999 bytes. The array starts
            // uninitialised because the loop below fills every byte.
            QByteArray bytes(int(random.bounded(200, 3000)), Qt::Uninitialized);
            for (char &byte : bytes)
                byte = char(random.bounded(256));
            // Padded to four digits: 42 becomes shot-0042.jpg. The names must be unique, as they
            // are the keys of the map.
            const QString name = QStringLiteral("shot-%1.jpg").arg(i, 4, 10, QChar(u'0'));
            sent.insert(name, bytes);
            uploader.enqueue(QFileInfo(write(QStringLiteral("order/") + name, bytes)).absoluteFilePath());
        }
        for (int round = 0; round < 50 && !uploader.queue().isEmpty(); ++round) {
            ASSERT_TRUE(processEventsUntil([&] { return !uploader.running(); }, 60'000));
            // Reached with an empty queue or with one that is stuck; the assertion after the loop
            // tells the two apart and shows the last error.
            if (!uploader.retryWaiting())
                break;
            clock.advance(DriveUploader::kRetryDelay);
        }
        ASSERT_TRUE(uploader.queue().isEmpty())
            << session << ": " << uploader.lastError().value_or(QString()).toStdString();
    }

    // These two guard the test itself: with hardly any losses the checks below would pass without
    // having tried the recovery.
    EXPECT_GT(drive.lostAnswers(), 150);
    EXPECT_GE(drive.lostStatusAnswers(), 3);
    QMap<QString, int> copies;
    for (const FakeGoogleDrive::Item &item : drive.items())
        if (!item.isFolder())
            ++copies[item.name];
    for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
        // A name that never arrived reads as 0 and a doubled one as 2 or more, so both fail here.
        ASSERT_EQ(copies.value(it.key()), 1) << it.key().toStdString();
        const FakeGoogleDrive::Item stored = drive.named(it.key()).value(0);
        EXPECT_TRUE(stored.content == it.value()) << it.key().toStdString();
        EXPECT_EQ(stored.parents, QStringList{orderFolder});
    }
    // The loop looks only for names that were sent; equal sizes also rule out files under other
    // names.
    EXPECT_EQ(copies.size(), sent.size());
}

} // namespace
} // namespace lumivare::testing
