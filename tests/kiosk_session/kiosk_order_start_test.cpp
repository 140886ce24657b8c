// Opening the booth session of an order: resuming only the order's own unfinished session, and
// what happens when no session folder can be made.

#include "kiosk_rig.h"

#include "cloud/account/kiosk_account.h"

#include <QFile>

namespace lumivare::testing {
namespace {

// Each test books an order at the fake backend, enters its PIN and checks which folder the booth
// session got. The fixture starts from the mirelo look, under which enterPin alone opens the
// session and lands in shooting. Tests that need the order step switch to classic before entering
// the PIN, and there startOnlineSession opens the folder as a separate call.
class KioskOrderStartTest : public KioskRig {
protected:
    void SetUp() override
    {
        KioskRig::SetUp();
        app_->kiosk().update({.recordVideo = false, .themeId = QStringLiteral("mirelo")});
    }

    // Leaves a plain file where a folder is expected, so that no folder can be made at or below
    // that path. Whatever folder stood there is deleted with its contents first, as a file cannot
    // be opened for writing over a directory.
    static void makeBlockingFile(const QString &path)
    {
        QDir(path).removeRecursively();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
};

TEST_F(KioskOrderStartTest, AnUnfinishedSessionIsResumedByItsOrderIdNotByItsName)
{
    const QString orderId = addOrder("5555", "LV-55").id;
    BoothSessionPtr own = await(app_->booth().start(QStringLiteral("earlier visit"), false, orderId));
    const QString earlier = writeJpeg(QDir(own->folder).filePath("DSC_0100.jpg"));
    // The decoy has the order's code in its name and is the newest session, so picking by name or
    // by recency would find it; only the stored order id tells the two apart.
    BoothSessionPtr decoy =
        await(app_->booth().start(QStringLiteral("LV-55 someone else"), false, QStringLiteral("x")));
    ASSERT_EQ(app_->booth().recent().first(), decoy);

    EXPECT_EQ(await(kiosk().enterPin("5555")), std::nullopt);
    ASSERT_EQ(kiosk().step(), KioskStep::shooting);
    ASSERT_TRUE(kiosk().sessionFolder());
    EXPECT_TRUE(samePath(*kiosk().sessionFolder(), own->folder));
    ASSERT_EQ(kiosk().shots().size(), 1);
    EXPECT_EQ(kiosk().shots().first()->path, earlier);
    EXPECT_TRUE(routed(own->folder));
    EXPECT_FALSE(routed(decoy->folder));
    EXPECT_NE(app_->drive().stateOf(earlier), UploadState::none);

    // A shot in the decoy's folder never joins this session.
    host_.sendShot(writeJpeg(QDir(decoy->folder).filePath("DSC_0200.jpg")));
    // That nothing happens cannot be awaited as a condition, so the event loop gets a few rounds
    // to deliver the shot before the count is checked.
    drainEvents(20);
    EXPECT_EQ(kiosk().shots().size(), 1);
}

TEST_F(KioskOrderStartTest, AFailedSessionStartUsesAFreshFolderUnderTheDefaultFolderNeverTheOpenOne)
{
    app_->kiosk().update({.themeId = QStringLiteral("classic")});
    addOrder("6666", "LV-66");
    const QString broken = home_.path() + "/broken";
    await(app_->openFolder(broken));
    // Blocked only after openFolder, so the controller already has this path as its working folder
    // when it stops being usable.
    makeBlockingFile(broken);

    EXPECT_EQ(await(kiosk().enterPin("6666")), std::nullopt);
    await(kiosk().startOnlineSession());
    ASSERT_EQ(kiosk().step(), KioskStep::style);
    ASSERT_TRUE(kiosk().sessionFolder());
    EXPECT_TRUE(samePath(QFileInfo(*kiosk().sessionFolder()).absolutePath(), AppController::defaultWorkingFolder()));
    EXPECT_TRUE(kiosk().sessionFolder()->contains("LV-66"));
    EXPECT_FALSE(routed(broken));
    EXPECT_TRUE(routed(*kiosk().sessionFolder()));
}

TEST_F(KioskOrderStartTest, WhenNoFolderCanBeMadeTheCustomerSeesWhyAndCanTryAgain)
{
    app_->kiosk().update({.themeId = QStringLiteral("classic")});
    addOrder("7777", "LV-77");
    const QString broken = home_.path() + "/broken";
    await(app_->openFolder(broken));
    makeBlockingFile(broken);
    const QString fallback = AppController::defaultWorkingFolder();
    makeBlockingFile(fallback);

    EXPECT_EQ(await(kiosk().enterPin("7777")), std::nullopt);
    await(kiosk().startOnlineSession());
    EXPECT_EQ(kiosk().step(), KioskStep::order);
    ASSERT_TRUE(kiosk().startError());
    EXPECT_EQ(*kiosk().startError(),
              "The booth could not open a folder for your photos. Please try again or ask the staff.");
    EXPECT_FALSE(kiosk().onlineOrder());
    EXPECT_FALSE(kiosk().sessionFolder());
    // The order and its PIN outlive the failure, which is why the second startOnlineSession below
    // works without another enterPin.
    ASSERT_TRUE(kiosk().orderPreview());
    EXPECT_EQ(kiosk().orderPreview()->code, "LV-77");
    EXPECT_EQ(kiosk().pendingPin(), "7777");
    EXPECT_FALSE(kiosk().busy());
    EXPECT_TRUE(app_->drive().routes().isEmpty());

    // Only the default folder is freed; the open one stays blocked, so the retry can succeed only
    // through the fallback.
    QFile::remove(fallback);
    await(kiosk().startOnlineSession());
    EXPECT_EQ(kiosk().step(), KioskStep::style);
    EXPECT_FALSE(kiosk().startError());
}

TEST_F(KioskOrderStartTest, ARefusedLookupShowsTheBackendsWordsAndOnlyARefusedKeySignsTheKioskOut)
{
    addOrder("1212", "LV-12");
    struct Refusal {
        const char *pin;
        bool revokeKey;
        const char *message;
        bool signedIn;
    };
    // The order of the rows matters: revoking the key signs the kiosk out, so that row comes last.
    // PIN 1212 does have a booking, so its refusal can come only from the key.
    const Refusal refusals[] = {
        {"0000", false, "No booking has this PIN.", true},
        {"1212", true, "This kiosk key is not valid. Sign the kiosk in again.", false},
    };
    for (const Refusal &refusal : refusals) {
        SCOPED_TRACE(refusal.pin);
        if (refusal.revokeKey)
            backend_.revokeKioskKey(app_->kiosk().kioskKey());
        EXPECT_EQ(await(kiosk().enterPin(refusal.pin)), QString(refusal.message));
        EXPECT_EQ(kiosk().step(), KioskStep::welcome);
        EXPECT_FALSE(kiosk().busy());
        EXPECT_FALSE(kiosk().orderPreview());
        EXPECT_FALSE(kiosk().onlineOrder());
        EXPECT_EQ(app_->account().signedIn(), refusal.signedIn);
    }
    EXPECT_TRUE(app_->kiosk().kioskKey().isEmpty());
}

} // namespace
} // namespace lumivare::testing
