// The Drive queue's worker: failures go to the back and are retried 5 s later, a refused
// desktop sign-in leaves the studio account's uploads going, a refused studio token is dropped.
#include "drive/drive_rig.h"

#include "cloud/online_order_exception.h"

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// A test scripts its failures, builds the uploader with routedUploader and starts it with
// queueAndLoad. Files under "order" then belong to the kiosk account and all others to the desktop
// sign-in, so one run can mix both.
class DriveWorkerTest : public DriveRig {
protected:
    // Files of a kiosk order in "order", files of a booth session (desktop sign-in) in "session".
    std::unique_ptr<DriveUploader> routedUploader()
    {
        auto uploader = make(/*desktop=*/true);
        uploader->setRoute(folder("order"), kioskTarget("A1"));
        // A default target names no account, which leaves the file to the desktop sign-in.
        uploader->setRouter([](const QString &) { return std::optional<DriveTarget>(DriveTarget{}); });
        // A later success clears lastError, so texts are collected as they appear. The slot holds
        // the raw pointer because the unique_ptr is moved out on return, while the uploader itself
        // stays where it is.
        QObject::connect(uploader.get(), &DriveUploader::changed, [this, u = uploader.get()] {
            if (u->lastError() && !errors.contains(*u->lastError()))
                errors << *u->lastError();
        });
        return uploader;
    }
    // Queues the files while nothing is sendable yet, then registers the studio account and loads.
    void queueAndLoad(DriveUploader &uploader, const QStringList &paths)
    {
        for (const QString &path : paths)
            uploader.enqueue(path);
        // ASSERT returns from the function it stands in, which is why this helper returns void. On
        // failure it leaves the helper only, and the test goes on.
        ASSERT_TRUE(transport.jobs.empty());
        // load reads the queue from this key, so the entries must be there before it runs.
        preferences.setTexts("drive.queue", uploader.queue());
        uploader.setAccount("kiosk", kioskAccount());
        load(uploader);
    }

    QStringList errors; // every failure text shown, once
};

// The refused file is first in the queue, so a run that stopped at the refusal would show up as a
// missing o.jpg.
TEST_F(DriveWorkerTest, ARefusedDesktopSignInLeavesTheKioskUploadsGoing)
{
    auto uploader = routedUploader();
    const QString session = file("session/s.jpg");
    const QString order = file("order/o.jpg");
    transport.fail("s.jpg", [] { throw DriveAuthNeeded(); });
    queueAndLoad(*uploader, {session, order});

    EXPECT_EQ(transport.names(), (QStringList{"s.jpg", "o.jpg"}));
    EXPECT_TRUE(uploader->needsAccess());
    EXPECT_EQ(errors, QStringList{"Tap \"Allow Drive access\" to start uploading"});
    EXPECT_EQ(uploader->stateOf(order), UploadState::done);
    EXPECT_EQ(uploader->stateOf(session), UploadState::waiting); // waits for access, not retried
    // Time alone cannot bring access back, so no retry is scheduled although the entry is still
    // queued.
    EXPECT_FALSE(uploader->retryWaiting());
    EXPECT_FALSE(uploader->running());
}

TEST_F(DriveWorkerTest, GrantedScopesWithoutDriveLeaveDesktopUploadsWaiting)
{
    // The refresh token and e-mail are in place, but the granted scopes lack Drive. The uploader
    // has to notice this by itself: the job list stays empty, so the transport is not even tried.
    preferences.setText("drive.desktop.scopes", "openid email");
    auto uploader = routedUploader();
    const QString session = file("session/s.jpg");
    queueAndLoad(*uploader, {session});
    EXPECT_EQ(uploader->email(), QString("studio@example.com"));
    EXPECT_TRUE(uploader->needsAccess());
    EXPECT_TRUE(transport.jobs.empty());
    EXPECT_EQ(uploader->stateOf(session), UploadState::waiting);
    EXPECT_FALSE(uploader->retryWaiting());
}

TEST_F(DriveWorkerTest, FailedUploadsGoToTheBackAndAreRetriedAfterFiveSeconds)
{
    auto uploader = routedUploader();
    const QString a = file("order/a.jpg");
    const QString b = file("order/b.jpg");
    const QString c = file("order/c.jpg");
    transport.fail("a.jpg", [] { throw NetworkError("connection refused"); });
    transport.fail("b.jpg", [] { throw DriveHttpError("Drive 500: oops"); });
    queueAndLoad(*uploader, {a, b, c});

    EXPECT_EQ(transport.names(), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(uploader->queue().size(), 2);
    EXPECT_EQ(DriveEntry::parse(uploader->queue()[0]).path, a); // in the order they failed
    EXPECT_EQ(uploader->stateOf(a), UploadState::failed);
    EXPECT_EQ(uploader->stateOf(c), UploadState::done);
    // A network error is shown as "no internet" instead of its own text, while the message of a
    // Drive error is passed on.
    EXPECT_EQ(errors, (QStringList{"Upload of a.jpg failed: no internet", "Upload of b.jpg failed: Drive 500: oops"}));
    EXPECT_FALSE(uploader->lastError().has_value()); // c.jpg went up after them
    EXPECT_TRUE(uploader->retryWaiting());

    // A file queued while the retry waits does not start a run early.
    uploader->enqueue(file("order/d.jpg"));
    EXPECT_EQ(transport.jobs.size(), 3u);
    // 4999 ms is one short of the delay, so the count stays at 3. The next millisecond completes
    // 5000 and the run starts.
    clock.advance(4999ms);
    EXPECT_EQ(transport.jobs.size(), 3u);
    clock.advance(1ms);
    // mid(3) skips the first run. The failed files kept their places ahead of d.jpg, and their
    // scripts are used up, so all three succeed.
    EXPECT_EQ(transport.names().mid(3), (QStringList{"a.jpg", "b.jpg", "d.jpg"}));
    EXPECT_TRUE(uploader->queue().isEmpty());
    EXPECT_EQ(uploader->stateOf(a), UploadState::done);
    EXPECT_FALSE(uploader->retryWaiting());
}

// After the first refusal the token is dropped and the run goes on with b.jpg. The second refusal
// ends the run, and neither file is tried again before the delay. Both refusals call forget, hence
// 2. needsAccess stays false because it concerns the desktop sign-in only.
TEST_F(DriveWorkerTest, ASecondRefusalOfTheStudioTokenInOneRunEndsItWithARetry)
{
    auto uploader = routedUploader();
    const QString a = file("order/a.jpg");
    const QString b = file("order/b.jpg");
    transport.fail("a.jpg", [] { throw DriveAuthNeeded(); });
    transport.fail("b.jpg", [] { throw DriveAuthNeeded(); });
    queueAndLoad(*uploader, {a, b});

    EXPECT_EQ(transport.names(), (QStringList{"a.jpg", "b.jpg"}));
    EXPECT_EQ(forgets, 2);
    EXPECT_FALSE(uploader->needsAccess());
    EXPECT_EQ(uploader->lastError(), QString("Upload of b.jpg failed: no access to Drive"));
    EXPECT_TRUE(uploader->retryWaiting());
    clock.advance(DriveUploader::kRetryDelay);
    EXPECT_TRUE(uploader->queue().isEmpty());
}

TEST_F(DriveWorkerTest, GivesTheTransportTheTokenOfTheEntrysAccount)
{
    auto uploader = make(); // a build without desktop sign-in
    uploader->setAccount("kiosk", kioskAccount());
    load(*uploader);
    EXPECT_EQ(await(transport.tokens_.token(QString("kiosk"))), QString("kiosk-token"));
    // An unknown account gets no token, and an entry without an account gets none either, as this
    // build has no desktop sign-in.
    EXPECT_EQ(await(transport.tokens_.token(QString("other"))), std::nullopt);
    EXPECT_EQ(await(transport.tokens_.token(std::nullopt)), std::nullopt);
    EXPECT_EQ(uploader->desktop(), nullptr);
    uploader.reset();
    // The transport outlives the uploader and still holds its token functions, so they must answer
    // with nothing once the uploader is gone.
    EXPECT_EQ(await(transport.tokens_.token(QString("kiosk"))), std::nullopt);
}

TEST_F(DriveWorkerTest, DropsAGoneOrdersEntriesAndMissingFiles)
{
    auto uploader = routedUploader();
    const QString a = file("order/a.jpg");
    const QString b = file("order/b.jpg");
    const QString missing = file("order/missing.jpg");
    const QString session = file("session/s.jpg");
    transport.fail("a.jpg", [] { throw DriveTargetGone("order A1: 404"); });
    uploader->enqueue(missing);
    // The file exists when it is queued and is gone before the worker reaches it. It is dropped
    // without reaching the transport.
    QFile::remove(missing);
    queueAndLoad(*uploader, {a, b, session});

    // The gone target of a.jpg also takes b.jpg off the queue without an attempt, since both
    // belong to order A1. The session file has another target and still goes up.
    EXPECT_EQ(transport.names(), (QStringList{"a.jpg", "s.jpg"}));
    EXPECT_TRUE(uploader->queue().isEmpty());
    EXPECT_EQ(uploader->stateOf(b), UploadState::none);
}

} // namespace
