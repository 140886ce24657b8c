// From the camera plug-in's "shot" event to the file in Google Drive, through the real
// controller, its uploader and REST client, with the desktop sign-in pointed at a fake Google.

#include "controller_fixture.h"

#include "cloud/drive/desktop_google_auth.h"
#include "cloud/drive/drive_uploader.h"
#include "cloud/drive_rest/drive_rest_client.h"
#include "fakes/fake_google_drive.h"
#include "library/library.h"
#include "support/event_loop.h"

#include <QDir>
#include <QFile>

namespace lumivare::testing {
namespace {

// Follows one camera shot to the end of its upload. Preferences and a refresh token known to the
// fake Google are set first, then the controller is built and started, and a JPEG is written to
// the working folder and announced as a shot. The test then waits in two stages, for the bytes to
// reach the fake drive and for the uploader to mark the shot as done.
class DriveEndToEnd : public ControllerFixture {};

TEST_F(DriveEndToEnd, AShotEventEndsAsAFileInTheStudiosDrive)
{
    FakeGoogleDrive google;
    ASSERT_TRUE(google.listen());
    google.refreshTokens.insert("refresh-1");
    credentials_.put(kDesktopRefreshTokenKey, "refresh-1");
    prefs_.setText(kDesktopEmailKey, "studio@example.com");
    prefs_.setTruth("drive.auto", true);
    prefs_.setText("drive.what", "originals");
    prefs_.setTruth("quality.enabled", false);
    const QString folder = temp_.filePath("shoot");
    prefs_.setText(AppController::kWorkingFolderKey, folder);

    AppEnvironment environment = this->environment();
    environment.desktopGoogle = {"desktop-client", "desktop-secret", google.tokenUrl()};
    environment.driveRest = {google.address().toString(), google.address().toString()};
    make(std::move(environment));
    initialise();

    const QString shot = QDir(folder).filePath("DSCF0042.JPG");
    writeJpeg(shot, QSize(320, 200));
    QFile file(shot);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    cameraHost_.sendShot(shot);

    // The size is compared as well as the name, so an entry that does not yet hold the whole
    // content does not end the wait. The empty check has to come first because first() needs an
    // element.
    ASSERT_TRUE(processEventsUntil(
        [&] {
            const auto found = google.named("DSCF0042.JPG");
            return !found.isEmpty() && found.first().content.size() == bytes.size();
        },
        30000));
    ASSERT_EQ(controller_->library().photos().size(), 1);
    EXPECT_EQ(google.named("DSCF0042.JPG").first().content, bytes);
    EXPECT_GE(google.grants, 1) << "the access token came from the token endpoint";
    // Waited for separately: the fake can hold the complete file before the uploader has handled
    // the answer and marked the shot.
    ASSERT_TRUE(processEventsUntil([&] { return controller_->drive().isUploaded(shot); }));
    EXPECT_TRUE(controller_->drive().queue().isEmpty());
}

} // namespace
} // namespace lumivare::testing
