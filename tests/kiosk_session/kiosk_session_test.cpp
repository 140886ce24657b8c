// A whole customer session against the fakes, and what runs behind the QR step.

#include "kiosk_rig.h"

#include "base/paths.h"
#include "cloud/online_orders.h"
#include "kiosk/session/kiosk_finish.h"
#include "support/case_name.h"

#include <QBuffer>
#include <QFile>

namespace lumivare::testing {
namespace {

class KioskSessionTest : public KioskRig {};

TEST_F(KioskSessionTest, PinOrderStyleShootingQrAndBackToWelcome)
{
    app_->kiosk().update({.remoteShutter = true});
    FakeStudioBackend::Order &order = addOrder("2468", "LV-42");
    const QString orderId = order.id;

    EXPECT_EQ(await(kiosk().enterPin("2468")), std::nullopt);
    ASSERT_EQ(kiosk().step(), KioskStep::order);
    ASSERT_TRUE(kiosk().orderPreview());
    EXPECT_EQ(kiosk().orderPreview()->code, "LV-42");
    kiosk().setLanguage(l10n::AppLanguage::vi);

    await(kiosk().startOnlineSession());
    ASSERT_EQ(kiosk().step(), KioskStep::style);
    ASSERT_TRUE(kiosk().onlineOrder());
    ASSERT_TRUE(kiosk().sessionFolder());
    const QString folder = *kiosk().sessionFolder();
    EXPECT_TRUE(folder.contains("LV-42 Lan Nguyen"));
    EXPECT_EQ(app_->drive().routes().value(normalPath(folder)).route, orderId);
    EXPECT_TRUE(kiosk().liveOwned());

    // The sample: a camera shot that goes into the private cache, not into the library.
    ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("capture") == 1; }));
    host_.sendShot(writeJpeg(QDir(folder).filePath("DSC_9000.jpg")));
    ASSERT_TRUE(processEventsUntil([&] { return kiosk().sample() != nullptr && !kiosk().sampling(); }));
    const QString samplePath = kiosk().sample()->path;
    EXPECT_TRUE(samplePath.startsWith(home_.path() + "/.cache/"));
    EXPECT_TRUE(QFileInfo(samplePath).fileName().startsWith("sample-"));
    EXPECT_EQ(kiosk().stylePhoto(), kiosk().sample());
    EXPECT_TRUE(kiosk().shots().isEmpty());

    kiosk().previewTone(0.1, std::nullopt);
    kiosk().setTone(0.3, std::nullopt);
    await(kiosk().beginShooting());
    ASSERT_EQ(kiosk().step(), KioskStep::shooting);
    EXPECT_DOUBLE_EQ(kiosk().appliedStyle().exposure, 0.3);
    EXPECT_FALSE(kiosk().styleDragging());

    shotArrives("DSC_0001.jpg");
    shotArrives("DSC_0002.jpg");

    // The phone's remote shutter: the first answer only sets the count, a press shoots once.
    ASSERT_TRUE(processEventsUntil([&] { return backend_.countOf("GET", "/kiosk/orders/*/shutter") >= 2; }));
    const int captures = host_.callCount("capture");
    backend_.pressShutter(orderId);
    ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("capture") == captures + 1; }));
    shotArrives("DSC_0003.jpg");
    ASSERT_EQ(kiosk().shots().size(), 3);
    for (const PhotoPtr &shot : kiosk().shots())
        EXPECT_DOUBLE_EQ(shot->adjustments.exposure, 0.3) << shot->path.toStdString();

    kiosk().askEnd();
    EXPECT_TRUE(kiosk().askingEnd());
    kiosk().finishShooting();
    ASSERT_EQ(kiosk().step(), KioskStep::qr);
    EXPECT_FALSE(kiosk().askingEnd());
    EXPECT_TRUE(app_->booth().recent().first()->finished.has_value());

    // Behind the QR step: the finish, the edited copies, the video, the uploads, the route.
    ASSERT_TRUE(processEventsUntil([&] { return backend_.order(orderId)->finishedShots.has_value(); }, 20000));
    EXPECT_EQ(*backend_.order(orderId)->finishedShots, 3);
    ASSERT_TRUE(processEventsUntil([&] { return !routed(folder); }, 60000));
    const QString video = QDir(folder).filePath("Video ảnh LV-42.mp4");
    EXPECT_TRUE(QFileInfo(video).isFile()) << video.toStdString();
    for (const PhotoPtr &shot : kiosk().shots()) {
        ASSERT_TRUE(shot->exportedPath);
        EXPECT_TRUE(QFileInfo(*shot->exportedPath).isFile());
    }
    ASSERT_TRUE(processEventsUntil(
        [&] {
            return namesIn(*order.drive.originalsId).size() == 3 && namesIn(*order.drive.editedId).size() == 3 &&
                   namesIn(*order.drive.videosId).size() == 1;
        },
        60000))
        << namesIn(*order.drive.originalsId).join(", ").toStdString() << " | "
        << namesIn(*order.drive.editedId).join(", ").toStdString();
    EXPECT_EQ(namesIn(*order.drive.originalsId), QStringList({"DSC_0001.jpg", "DSC_0002.jpg", "DSC_0003.jpg"}));

    // The QR step lasts its seconds, then the next customer starts afresh.
    advance(59s);
    EXPECT_EQ(kiosk().step(), KioskStep::qr);
    EXPECT_GT(kiosk().qrLeft().count(), 0);
    advance(1250ms);
    EXPECT_EQ(kiosk().step(), KioskStep::welcome);
    EXPECT_EQ(kiosk().qrLeft().count(), 0);
    EXPECT_FALSE(kiosk().onlineOrder());
    EXPECT_TRUE(kiosk().shots().isEmpty());
    EXPECT_EQ(kiosk().sample(), nullptr);
    EXPECT_FALSE(QFile::exists(samplePath));
    EXPECT_EQ(l10n::Language::instance().language(), l10n::AppLanguage::en);
    EXPECT_DOUBLE_EQ(kiosk().appliedStyle().exposure, 0);
    EXPECT_FALSE(kiosk().styleEdited());
}

TEST_F(KioskSessionTest, ARouteTakenOverMeanwhileOutlivesTheDelayedFinish)
{
    app_->kiosk().update({.recordVideo = false, .themeId = QStringLiteral("mirelo")});
    const QString orderId = addOrder("1357", "LV-7").id;
    backend_.script("POST", "/kiosk/orders/*/finish", HttpReply::error(500, "busy"));

    EXPECT_EQ(await(kiosk().enterPin("1357")), std::nullopt);
    ASSERT_EQ(kiosk().step(), KioskStep::shooting);
    const QString folder = *kiosk().sessionFolder();
    kiosk().endSession();
    ASSERT_EQ(kiosk().step(), KioskStep::qr);
    ASSERT_TRUE(processEventsUntil([&] { return backend_.countOf("POST", "/kiosk/orders/*/finish") == 1; }));

    DriveTarget other;
    other.id = QStringLiteral("someone-else");
    other.route = QStringLiteral("event:party");
    app_->drive().setRoute(folder, other);
    // The retry comes 5 s after the refused call; the clock moves on while the loop waits for it.
    ASSERT_TRUE(advanceUntil(clock_, [&] { return backend_.order(orderId)->finishedShots.has_value(); }));
    drainEvents(20);
    ASSERT_TRUE(routed(folder));
    EXPECT_EQ(app_->drive().routes().value(normalPath(folder)), other);
}

// A sample attempt that the staff's reset overtook, for the next customer in the style step.
struct LateSample {
    const char *name;
    bool cameraRefuses; // the attempt then waits for a live view frame
};

void PrintTo(const LateSample &late, std::ostream *out)
{
    *out << late.name;
}

class KioskLateSampleTest : public KioskSessionTest, public ::testing::WithParamInterface<LateSample> {
protected:
    static QByteArray frameJpeg()
    {
        QByteArray jpeg;
        QImage frame(160, 120, QImage::Format_RGB32);
        frame.fill(Qt::darkCyan);
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        frame.save(&buffer, "JPG");
        return jpeg;
    }

    static QStringList sampleFiles()
    {
        return QDir(paths::privateCache(QStringLiteral("kiosk-samples"))).entryList(QDir::Files);
    }
};

TEST_P(KioskLateSampleTest, ASampleOfTheCustomerWhoLeftNeverBecomesTheNextCustomers)
{
    const LateSample &late = GetParam();
    app_->kiosk().update({.recordVideo = false, .themeId = QStringLiteral("christmas")});
    if (late.cameraRefuses)
        host_.script("capture", CameraAnswer::failure("busy", "Camera busy"));
    addOrder("1001", "LV-101");
    addOrder("1002", "LV-102");

    ASSERT_EQ(await(kiosk().enterPin("1001")), std::nullopt);
    ASSERT_EQ(kiosk().step(), KioskStep::style);
    ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("capture") == 1; }));
    drainEvents(20);
    kiosk().reset();
    ASSERT_EQ(await(kiosk().enterPin("1002")), std::nullopt);
    ASSERT_EQ(kiosk().step(), KioskStep::style);
    ASSERT_TRUE(kiosk().sampling());

    if (late.cameraRefuses)
        host_.sendLiveViewFrame(frameJpeg());
    else
        host_.sendShot(writeJpeg(home_.path() + "/DSC_0500.jpg"));
    ASSERT_TRUE(processEventsUntil([&] { return !kiosk().sampling(); }));
    EXPECT_FALSE(kiosk().sample()) << kiosk().sample()->path.toStdString();
    EXPECT_FALSE(kiosk().stylePhoto()) << kiosk().stylePhoto()->path.toStdString();
    EXPECT_EQ(sampleFiles(), QStringList());

    // The next customer's own sample comes from the camera at the next tick.
    advance(250ms);
    ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("capture") == 2; }));
    host_.sendShot(writeJpeg(home_.path() + "/DSC_0501.jpg"));
    ASSERT_TRUE(processEventsUntil([&] { return kiosk().sample() != nullptr && !kiosk().sampling(); }));
    EXPECT_EQ(kiosk().stylePhoto(), kiosk().sample());
    EXPECT_EQ(sampleFiles(), QStringList({QFileInfo(kiosk().sample()->path).fileName()}));
}

INSTANTIATE_TEST_SUITE_P(Arrivals, KioskLateSampleTest,
                         ::testing::Values(LateSample{"cameraShot", false}, LateSample{"liveViewFrame", true}),
                         CaseName());

// The same order resumes its unfinished session (the working folder had changed, so the booth
// session stayed open) while the first finish still retries: the route of the new session stays.
TEST_F(KioskSessionTest, TheDelayedFinishLeavesTheRouteOfTheSameOrdersNextSession)
{
    app_->kiosk().update({.recordVideo = false, .themeId = QStringLiteral("mirelo")});
    FakeStudioBackend::Order &order = addOrder("2580", "LV-8");
    const QString orderId = order.id;
    backend_.script("POST", "/kiosk/orders/*/finish", HttpReply::error(500, "busy"), -1);
    // The clock moves on while the loop waits, slowly enough for the calls under way.
    const auto until = [&](const std::function<bool()> &condition) { return advanceUntil(clock_, condition); };

    EXPECT_EQ(await(kiosk().enterPin("2580")), std::nullopt);
    ASSERT_EQ(kiosk().step(), KioskStep::shooting);
    const QString folder = *kiosk().sessionFolder();
    await(app_->openFolder(home_.filePath("elsewhere")));
    kiosk().endSession();
    ASSERT_EQ(kiosk().step(), KioskStep::qr);
    ASSERT_FALSE(app_->booth().recent().first()->finished);

    ASSERT_TRUE(until([&] { return kiosk().step() == KioskStep::welcome; }));
    EXPECT_EQ(await(kiosk().enterPin("2580")), std::nullopt);
    ASSERT_EQ(kiosk().step(), KioskStep::shooting);
    ASSERT_EQ(kiosk().sessionFolder(), folder);
    ASSERT_TRUE(routed(folder));

    // The first session's finish gets through at last, and then lets go of its route only.
    backend_.clearScripts();
    ASSERT_TRUE(until([&] { return backend_.order(orderId)->finishedShots.has_value(); }));
    // A call after it: by its answer the client has long read the finish's answer.
    await(app_->online().me());
    drainEvents(20);
    EXPECT_TRUE(routed(folder));
    shotArrives("DSC_0100.jpg");
    EXPECT_TRUE(until([&] { return namesIn(*order.drive.originalsId).contains("DSC_0100.jpg"); }));
}

TEST(PhotoVideoPath, TheOrderCodeBecomesASafeNameAndTakenNamesAreSkipped)
{
    l10n::Language::instance().set(l10n::AppLanguage::en);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString first = photoVideoPath(folder.path(), "../LV:9/x");
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(first).fileName(), "Photo video .. LV 9 x.mp4");
    QFile(first).open(QIODevice::WriteOnly);
    EXPECT_EQ(QFileInfo(photoVideoPath(folder.path(), "../LV:9/x")).fileName(), "Photo video .. LV 9 x-2.mp4");
}

} // namespace
} // namespace lumivare::testing
