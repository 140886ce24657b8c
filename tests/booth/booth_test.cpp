/*
 * Runs a whole Booth against the recording host and uploader, with a clock moved by hand and
 * preferences in a temporary folder. The tests start, finish, close and resume sessions, await
 * each coroutine to its end, and then look at the booth's own state, the calls the fakes recorded
 * and the texts stored under booth.sessions and booth.current. The host's library takes part too:
 * opening a folder there can suspend or bring back the current session, and adding a photo counts
 * a shot.
 */
#include "booth/core/booth.h"

#include "base/manual_clock.h"
#include "base/preferences.h"
#include "booth_fakes.h"
#include "l10n/language.h"
#include "support/event_loop.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumivare {
namespace {

using testing::RecordingHost;
using testing::RecordingUploader;

const QString kDash = QStringLiteral(" \u2013 ");
// The fixture's clock stands at 09:07:30 and names drop the seconds, so sessions started without
// moving the clock share this minute.
const QString kMinute = QStringLiteral("2024-05-03 09.07");

class BoothTest : public ::testing::Test {
protected:
    BoothTest()
    {
        // Problem texts are compared word for word, so the language has to be fixed.
        l10n::Language::instance().set(l10n::AppLanguage::en);
        booth_->load();
    }
    // The language is one object for the whole process; left in English, it would carry over into
    // the next test.
    ~BoothTest() override { l10n::Language::instance().resetForTesting(); }

    QString defaultRoot() const { return temp_.filePath(QStringLiteral("Pictures/Lumivare")); }

    // Waits for the coroutine and passes its exception on, which the EXPECT_THROW below relies on.
    // Linking to Drive is on by default, but without a signed-in account no Drive call follows.
    BoothSessionPtr start(std::optional<QString> label = std::nullopt, bool linkToDrive = true,
                          std::optional<QString> orderId = std::nullopt)
    {
        return lumivare::testing::await(booth_->start(label, linkToDrive, orderId));
    }
    std::optional<QString> finish() { return lumivare::testing::await(booth_->finish()); }
    // Goes to the host and not through the booth, which has to notice the change of folder by
    // itself.
    void open(const QString &folder) { lumivare::testing::await(host_.openFolder(folder)); }
    void signIn() { uploader_.email = QStringLiteral("studio@example.com"); }

    // Read anew from the preferences at each call; the newest session comes first.
    QJsonArray storedSessions() const
    {
        return QJsonDocument::fromJson(prefs_.text(QStringLiteral("booth.sessions"), QString()).toUtf8()).array();
    }

    // A fresh booth over the same preferences and library, loaded.
    std::unique_ptr<Booth> reloaded()
    {
        auto booth = std::make_unique<Booth>(host_, uploader_, prefs_, clock_);
        booth->load();
        return booth;
    }

    // The order of these members matters: host_ needs temp_ and clock_, prefs_ needs temp_, and
    // booth_ takes all the others by reference. Destruction runs backwards, so the booth goes
    // first.
    QTemporaryDir temp_;
    ManualClock clock_{QDateTime(QDate(2024, 5, 3), QTime(9, 7, 30), Qt::LocalTime)};
    Preferences prefs_{temp_.filePath(QStringLiteral("prefs.json"))};
    RecordingHost host_{clock_, defaultRoot()};
    RecordingUploader uploader_;
    std::unique_ptr<Booth> booth_ = std::make_unique<Booth>(host_, uploader_, prefs_, clock_);
};

TEST_F(BoothTest, StartsUniqueFoldersBesideAnOpenSessionAndInsideAnyOtherFolder)
{
    const BoothSessionPtr first = start(QStringLiteral("Anna"));
    // Same minute and same label, so this one gets "(2)". The first session's folder is open at
    // this moment, yet the new folder lies beside it, not inside.
    const BoothSessionPtr second = start(QStringLiteral("Anna"));

    EXPECT_EQ(first->name, kMinute + kDash + "Anna");
    EXPECT_EQ(first->folder, defaultRoot() + "/" + first->name);
    EXPECT_EQ(second->name, kMinute + kDash + "Anna (2)");
    EXPECT_EQ(second->folder, defaultRoot() + "/" + second->name);
    EXPECT_TRUE(QFileInfo(second->folder).isDir());
    EXPECT_EQ(host_.opened, QStringList({first->folder, second->folder}));
    EXPECT_EQ(booth_->current(), second);
    EXPECT_TRUE(booth_->active());
    EXPECT_FALSE(booth_->busy());
    EXPECT_EQ(booth_->recent(), QList<BoothSessionPtr>({second, first}));

    // This folder belongs to no session: the current one is suspended, and the next start makes
    // its folder inside.
    const QString studio = temp_.filePath(QStringLiteral("studio"));
    open(studio);
    EXPECT_EQ(booth_->current(), nullptr);
    EXPECT_EQ(start()->folder, studio + "/" + kMinute);
}

TEST_F(BoothTest, KeepsTwentyAfterAStartAndResumeNeverDrops)
{
    // The newest session stands first, so last() is the oldest: S0 when the list is full, and S1
    // once one more start has pushed S0 out.
    for (int i = 0; i < Booth::kMaxSessions; ++i)
        start(QStringLiteral("S%1").arg(i));
    ASSERT_EQ(booth_->recent().size(), Booth::kMaxSessions);
    EXPECT_EQ(booth_->recent().last()->name, kMinute + kDash + "S0");

    start(QStringLiteral("S20"));
    ASSERT_EQ(booth_->recent().size(), Booth::kMaxSessions);
    EXPECT_EQ(booth_->recent().last()->name, kMinute + kDash + "S1");
    EXPECT_EQ(storedSessions().size(), Booth::kMaxSessions);

    booth_->close();
    const BoothSessionPtr oldest = booth_->recent().last();
    // Resuming moves the session to the front as the same object, and since nothing is added,
    // nothing is dropped.
    lumivare::testing::await(booth_->resume(oldest));
    EXPECT_EQ(booth_->recent().size(), Booth::kMaxSessions);
    EXPECT_EQ(booth_->recent().first(), oldest);
    EXPECT_EQ(booth_->current(), oldest);
    EXPECT_EQ(host_.opened.last(), oldest->folder);
    EXPECT_EQ(prefs_.text(QStringLiteral("booth.current")), oldest->folder);
}

TEST_F(BoothTest, ResumedFinishedSessionIsCurrentButNotActive)
{
    const BoothSessionPtr first = start(QStringLiteral("A"));
    booth_->close();
    const QDateTime finished = *first->finished;
    start(QStringLiteral("B"));
    // Deleted without the booth's knowledge, so resuming has to make the folder again.
    QDir(first->folder).removeRecursively();

    lumivare::testing::await(booth_->resume(first));
    EXPECT_TRUE(QFileInfo(first->folder).isDir());
    EXPECT_EQ(booth_->current(), first);
    // A finished session can be current without being active, and resuming does not take its
    // finish time away.
    EXPECT_FALSE(booth_->active());
    EXPECT_EQ(first->finished, finished);
}

TEST_F(BoothTest, StoresSessionsAndReadsThemBack)
{
    const BoothSessionPtr session = start(QStringLiteral("Anna"), false, QStringLiteral("A-17"));
    ASSERT_EQ(storedSessions().size(), 1);
    // All eight keys are stored, with null for those that have no value yet.
    EXPECT_EQ(storedSessions()[0].toObject().keys().size(), 8);
    EXPECT_EQ(storedSessions()[0].toObject()["orderId"].toString(), QStringLiteral("A-17"));
    EXPECT_EQ(prefs_.text(QStringLiteral("booth.current")), session->folder);

    // The second booth builds its own session objects, so fields are compared here and not
    // pointers.
    const auto again = reloaded();
    ASSERT_NE(again->current(), nullptr);
    EXPECT_EQ(again->current()->folder, session->folder);
    EXPECT_EQ(again->current()->orderId, QStringLiteral("A-17"));
    EXPECT_EQ(again->current()->started, session->started);
}

TEST_F(BoothTest, LoadKeepsSessionsBeforeADamagedOneAndForgetsAnUnknownCurrent)
{
    const QString a = temp_.filePath(QStringLiteral("a"));
    // The third record has a number for its name. Reading stops there: a and b are kept, and d is
    // lost along with it although it is well formed.
    prefs_.setText(QStringLiteral("booth.sessions"),
                   QStringLiteral(R"([{"name":"a","folder":"%1"},{"name":"b","folder":"/x/b"},)"
                                  R"({"name":3,"folder":"/x/c"},{"name":"d","folder":"/x/d"}])")
                       .arg(a));
    prefs_.setText(QStringLiteral("booth.current"), temp_.filePath(QStringLiteral("gone")));
    const auto again = reloaded();
    ASSERT_EQ(again->recent().size(), 2);
    EXPECT_EQ(again->recent()[1]->name, QStringLiteral("b"));

    // Knowing session a is not enough: the remembered current was forgotten at load, so opening
    // its folder brings nothing back.
    open(a);
    EXPECT_EQ(again->current(), nullptr);
}

TEST_F(BoothTest, CountsShotsOfTheOpenSessionFolder)
{
    const BoothSessionPtr session = start();
    // Set up after start(), so that the signals of the start itself are not counted.
    QSignalSpy changes(booth_.get(), &Booth::changed);
    // No such file is on disk; a path added to the library is enough to be counted, announced once
    // and stored.
    host_.library().add(session->folder + "/DSC1.jpg");
    EXPECT_EQ(booth_->shots(), 1);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(storedSessions()[0].toObject()["shots"].toInt(), 1);

    changes.clear();
    // A photo in a subfolder is not the session's and raises no signal; one lying directly in its
    // folder does.
    booth_->shotArrived(session->folder + "/sub/DSC2.jpg");
    EXPECT_EQ(changes.size(), 0);
    booth_->shotArrived(session->folder + "/DSC1.jpg");
    EXPECT_EQ(changes.size(), 1);

    // Another folder suspends the session; reopening brings it back.
    open(temp_.filePath(QStringLiteral("elsewhere")));
    EXPECT_EQ(booth_->current(), nullptr);
    EXPECT_EQ(booth_->shots(), 0);
    EXPECT_EQ(booth_->elapsed(), Milliseconds(0));
    // These two minutes pass while the session is suspended, yet elapsed() counts them once its
    // folder is open again: it measures from the start, not the time the folder was open.
    clock_.advance(std::chrono::minutes(2));
    open(session->folder);
    EXPECT_EQ(booth_->current(), session);
    EXPECT_EQ(booth_->elapsed(), std::chrono::minutes(2));
}

TEST_F(BoothTest, CloseFinishesOnce)
{
    const BoothSessionPtr session = start();
    clock_.advance(std::chrono::minutes(3));
    booth_->close();
    EXPECT_EQ(session->finished, session->started.addSecs(180));
    EXPECT_FALSE(booth_->active());
    EXPECT_EQ(booth_->current(), session);

    QSignalSpy changes(booth_.get(), &Booth::changed);
    // Six minutes have now passed since the start, but elapsed() stays at three because it stops
    // at the finish. The second close neither moves that time nor raises a signal.
    clock_.advance(std::chrono::minutes(3));
    booth_->close();
    EXPECT_EQ(changes.size(), 0);
    EXPECT_EQ(booth_->elapsed(), std::chrono::minutes(3));
}

TEST_F(BoothTest, StartMakesTheDriveFolderOnlyWithDriveAccess)
{
    // Three starts that must not reach Drive: no account, an account without Drive access, and a
    // session asked not to be linked.
    start(QStringLiteral("no account"));
    uploader_.email = QStringLiteral("studio@example.com");
    uploader_.noDriveAccess = true;
    start(QStringLiteral("no access"));
    uploader_.noDriveAccess = false;
    start(QStringLiteral("not linked"), false);
    EXPECT_TRUE(uploader_.calls.isEmpty());

    const BoothSessionPtr session = start(QStringLiteral("Anna"));
    // The folder has to be created first, since its id is what gets set as active.
    EXPECT_EQ(uploader_.calls, QStringList({"createFolder " + session->name, "setActiveFolder id-1"}));
    EXPECT_EQ(session->driveFolderId, QStringLiteral("id-1"));
    ASSERT_TRUE(uploader_.active);
    EXPECT_EQ(uploader_.active->name, session->name);
    // The fake returns no creation time, so this one was filled in from the session's start.
    EXPECT_EQ(uploader_.active->createdTime, session->started);
    EXPECT_EQ(storedSessions()[0].toObject()["driveFolderId"].toString(), QStringLiteral("id-1"));
}

TEST_F(BoothTest, DriveFailureOfAStartBecomesTheProblem)
{
    signIn();
    uploader_.createFailure = QStringLiteral("Drive 500: boom");
    // The start itself succeeds and the session becomes current; only the Drive folder is missing,
    // and the reason stands in problem().
    const BoothSessionPtr session = start(QStringLiteral("Anna"));
    EXPECT_EQ(booth_->problem(), "Could not create \"" + session->name + "\" on Drive yet: Drive 500: boom");
    EXPECT_FALSE(session->driveFolderId);
    EXPECT_FALSE(booth_->busy());
    EXPECT_EQ(booth_->current(), session);
}

TEST_F(BoothTest, FinishWithoutDriveThenWithDriveSharesTheFolder)
{
    const BoothSessionPtr session = start(QStringLiteral("Anna"));
    host_.library().add(session->folder + "/DSC1.jpg");
    clock_.advance(std::chrono::minutes(5));
    // Without an account a finish still stamps the time and counts the shots, but uploads nothing
    // and has no link to give.
    EXPECT_EQ(finish(), std::nullopt);
    EXPECT_EQ(session->finished, session->started.addSecs(300));
    EXPECT_EQ(session->shots, 1);
    EXPECT_EQ(host_.uploads, 0);
    EXPECT_FALSE(booth_->busy());

    signIn();
    clock_.advance(std::chrono::minutes(5));
    // Ten minutes after the start, yet the finish time below stays at 300 seconds: a repeated
    // finish does not move it. The Drive folder that the start could not make is created now,
    // before it is shared.
    const std::optional<QString> link = finish();
    EXPECT_EQ(link, QStringLiteral("https://drive.example/folders/id-1"));
    EXPECT_EQ(session->shareLink, link);
    EXPECT_EQ(session->finished, session->started.addSecs(300));
    EXPECT_EQ(host_.uploads, 1);
    EXPECT_EQ(uploader_.calls,
              QStringList({"createFolder " + session->name, "setActiveFolder id-1", "setLinkSharing id-1 on"}));
    EXPECT_EQ(storedSessions()[0].toObject()["shareLink"].toString(), *link);
    EXPECT_FALSE(booth_->problem());
}

TEST_F(BoothTest, FinishFailuresAreKeptAsTheProblem)
{
    EXPECT_EQ(finish(), std::nullopt); // no current session: nothing happens

    signIn();
    const BoothSessionPtr session = start(QStringLiteral("Anna"));
    host_.uploadFailure = QStringLiteral("offline"); // only logged
    // The failed upload above does not end the finish: it goes on to sharing, and this failure is
    // the one that becomes the problem.
    uploader_.shareFailure = QStringLiteral("Drive 403: denied");
    EXPECT_EQ(finish(), std::nullopt);
    EXPECT_EQ(booth_->problem(), "Could not share \"" + session->name + "\" on Drive: Drive 403: denied");
    EXPECT_FALSE(session->shareLink);
    EXPECT_FALSE(booth_->busy());

    uploader_.shareFailure.reset();
    // The repeat shares the folder made at the start, as a new one would have been id-2, and its
    // success clears the problem.
    EXPECT_EQ(finish(), QStringLiteral("https://drive.example/folders/id-1"));
    EXPECT_EQ(session->driveFolderId, QStringLiteral("id-1"));
    EXPECT_FALSE(booth_->problem());
}

TEST_F(BoothTest, RoutesUploadsOfSessionFolders)
{
    EXPECT_FALSE(uploader_.target); // no session yet: no hooks
    const BoothSessionPtr first = start(QStringLiteral("A"), false);
    const BoothSessionPtr second = start(QStringLiteral("B"), false);
    ASSERT_TRUE(uploader_.target);
    ASSERT_TRUE(uploader_.linkByName);

    // The path lies in no session folder, so the target follows the uploader's active folder:
    // empty while there is none, then that folder's id and name.
    const DriveTarget none = *uploader_.target(temp_.filePath(QStringLiteral("other/x.jpg")));
    EXPECT_EQ(none, DriveTarget{});
    uploader_.active = DriveFolder{QStringLiteral("act"), QStringLiteral("Active"), std::nullopt};
    const DriveTarget active = *uploader_.target(temp_.filePath(QStringLiteral("other/x.jpg")));
    EXPECT_EQ(active.id, QStringLiteral("act"));
    EXPECT_EQ(active.name, QStringLiteral("Active"));

    // A session folder's photo goes to the session even before it has a Drive folder.
    const DriveTarget before = *uploader_.target(first->folder + "/x.jpg");
    // The name alone is given while the id is unknown; the call of linkByName below supplies the
    // id, and the next target carries it.
    EXPECT_EQ(before.id, std::nullopt);
    EXPECT_EQ(before.name, first->name);

    uploader_.linkByName(first->name, QStringLiteral("found"));
    uploader_.linkByName(first->name, QStringLiteral("later")); // already linked: left alone
    EXPECT_EQ(first->driveFolderId, QStringLiteral("found"));
    EXPECT_FALSE(second->driveFolderId);
    EXPECT_EQ(uploader_.target(first->folder + "/x.jpg")->id, QStringLiteral("found"));
    // Index 1 is the first session, because the newer one is stored in front of it.
    EXPECT_EQ(storedSessions()[1].toObject()["driveFolderId"].toString(), QStringLiteral("found"));
}

TEST_F(BoothTest, FailedStartsClearBusyAndPassTheErrorOn)
{
    host_.openFailure = QStringLiteral("disk full");
    EXPECT_THROW(start(QStringLiteral("A")), FileSystemError);
    EXPECT_FALSE(booth_->busy());
    ASSERT_EQ(booth_->recent().size(), 1); // stored before the folder was opened
    EXPECT_EQ(prefs_.text(QStringLiteral("booth.current")), booth_->recent()[0]->folder);

    // The session folder cannot be made (a file stands where its parent should be).
    const QString blocked = temp_.filePath(QStringLiteral("blocked"));
    // Nothing can be created below a plain file, whatever rights the user running the test has.
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A host and preferences of its own keep the session stored in the first half out of this
    // booth.
    RecordingHost blockedHost(clock_, blocked + "/Lumivare");
    Preferences prefs(temp_.filePath(QStringLiteral("other-prefs.json")));
    Booth booth(blockedHost, uploader_, prefs, clock_);
    booth.load();
    // This failure comes earlier than the one above: no session is stored, and the host is not
    // asked to open anything.
    EXPECT_THROW(lumivare::testing::await(booth.start()), FileSystemError);
    EXPECT_TRUE(booth.recent().isEmpty());
    EXPECT_FALSE(booth.busy());
    EXPECT_TRUE(blockedHost.opened.isEmpty());
}

} // namespace
} // namespace lumivare
