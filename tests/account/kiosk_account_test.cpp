// The kiosk's studio account: the device link, refresh, the stored account and signing out.
#include "account/account_rig.h"

#include "cloud/account/kiosk_account.h"

#include <QDesktopServices>
#include <QSysInfo>
#include <QUrl>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// Stands in for the desktop's browser.
class Browser : public QObject {
    Q_OBJECT
public:
    QStringList opened;

public slots:
    void open(const QUrl &url) { opened.append(url.toString()); }
};

// Puts a KioskAccount on the rig and catches the pages it opens, so that a test can check the
// addresses and no real browser starts.
class KioskAccountTest : public AccountRig {
protected:
    KioskAccountTest()
    {
        // Qt calls the handler by its slot name. The file scheme is caught too, so that an attempt
        // to open a local address would be recorded in the browser's list.
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(scheme, &browser, "open");
    }
    ~KioskAccountTest() override
    {
        // The handlers are global to the process and point at the browser member, so they must go
        // before it is destroyed; a destructor's body runs ahead of its members' destruction.
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    // The count covers the whole test, so a test with several sign-ins has to compare against an
    // earlier value.
    int polls() const { return backend.countOf("POST", "/device/link/poll"); }

    // Starts a sign-in and waits for its code.
    std::unique_ptr<Started<bool>> startSignIn()
    {
        auto started = std::make_unique<Started<bool>>(account.signIn());
        // Either outcome ends the wait: a code has arrived, or the start has failed. Waiting for
        // the link alone would hang on a failure.
        until([this] { return account.link().has_value() || !account.starting(); });
        settle();
        return started;
    }

    // A link answer of the backend; the keys given replace the usual ones.
    void scriptLink(const QJsonObject &keys)
    {
        QJsonObject answer{{"deviceCode", "dev-1"}, {"userCode", "AB-12"}, {"verifyUrl", backend.apiBase() + "/link"}};
        // insert() replaces a key that is already there, so a test can override the usual address
        // as well as add keys.
        for (auto it = keys.begin(); it != keys.end(); ++it)
            answer.insert(it.key(), it.value());
        backend.script("POST", "/device/link", HttpReply::json(answer));
    }

    Browser browser;
    // The rig's constructor has already loaded the settings and created the orders, so both can be
    // dereferenced here.
    KioskAccount account{*settings, *orders, preferences, clock};
};

const QString kNotSignedIn =
    "This kiosk is not signed in. Staff: sign in with a manager account in the kiosk settings.";
const QString kNoDrive = "The studio’s Google Drive is not connected, so photos cannot upload. Staff: connect it in "
                         "the kiosk settings.";

} // namespace

// Follows a sign-in from the code through three polls to the stored key and account. The clock
// moves just when the test says so, which makes the number of polls exact.
TEST_F(KioskAccountTest, ALinkApprovedAtTheThirdPollSignsTheKioskIn)
{
    backend.approveAtPoll = 3;
    EXPECT_EQ(account.problem(), kNotSignedIn);
    const auto signingIn = startSignIn();
    ASSERT_TRUE(account.link());
    EXPECT_FALSE(account.starting());
    EXPECT_EQ(backend.links().back().kioskName, KioskAccount::kioskNameFor(QSysInfo::machineHostName()));
    EXPECT_EQ(browser.opened, QStringList{account.link()->verifyUrl});

    advance(3s - 1ms);
    EXPECT_EQ(polls(), 0); // the first poll comes one interval after the code
    advance(1ms);
    EXPECT_EQ(polls(), 1);
    advance(3s);
    EXPECT_EQ(polls(), 2);
    EXPECT_FALSE(account.signedIn());
    advance(3s);
    // The account is still fetched after the approval, so the test waits for the task itself to
    // end.
    until([&] { return signingIn->done(); });

    EXPECT_TRUE(signingIn->result());
    EXPECT_EQ(polls(), 3);
    EXPECT_TRUE(account.signedIn());
    // The key has to reach both the settings in memory and the credential store.
    EXPECT_EQ(settings->kioskKey(), backend.links().back().kioskKey);
    EXPECT_EQ(credentials.items().value(kKioskKeyItem), backend.links().back().kioskKey);
    ASSERT_TRUE(account.account());
    EXPECT_EQ(account.account()->studioName, "Fake Studio"); // the refresh after the approval
    EXPECT_EQ(account.account()->email, "manager@example.com");
    EXPECT_EQ(preferences.text(kKioskAccountKey), account.account()->toText());
    EXPECT_EQ(account.link(), std::nullopt);
    EXPECT_EQ(account.error(), std::nullopt);
    EXPECT_EQ(account.problem(), std::nullopt);
}

// With an interval of 2 s and an end at 5 s, polls fall at 2, 4 and 6 s. The one at 4 s is still
// in time; the one at 6 s is sent, and its pending answer ends the sign-in.
TEST_F(KioskAccountTest, ACodeThatRunsOutEndsTheSignIn)
{
    scriptLink({{"expiresAt", clock.now().addSecs(5).toString(Qt::ISODateWithMs)}, {"interval", 2}});
    // The polls are all answered pending, so nothing but the end of the code can finish this
    // sign-in.
    backend.script("POST", "/device/link/poll", HttpReply::json({{"status", "pending"}}), -1);
    const auto signingIn = startSignIn();
    for (int poll = 1; poll <= 3; ++poll) {
        advance(2s);
        EXPECT_EQ(polls(), poll);
    }
    // The third poll came after the code ran out at 5 s; no fourth one follows.
    ASSERT_TRUE(signingIn->done());
    EXPECT_FALSE(signingIn->result());
    EXPECT_EQ(account.error(), "The sign-in code ran out. Try again.");
    EXPECT_EQ(account.link(), std::nullopt);
    EXPECT_FALSE(account.starting());
    EXPECT_FALSE(account.signedIn());
    // Five more intervals pass to show that no poll is still scheduled.
    advance(10s);
    EXPECT_EQ(polls(), 3);
}

// The interval counts in seconds. A missing one means 3 s, a fraction is cut (2.9 becomes 2 s),
// and 0 or -4 is raised to 1 s.
TEST_F(KioskAccountTest, PollsAtTheIntervalOfTheAnswerAndNeverFasterThanASecond)
{
    struct Case {
        const char *name;
        QJsonValue interval;
        Milliseconds expected;
    } cases[] = {
        {"missing", QJsonValue(QJsonValue::Undefined), 3s},
        {"fractional", 2.9, 2s},
        {"zero", 0, 1s},
        {"negative", -4, 1s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's scripts, so that its answers do not mix with the ones set
        // below.
        backend.clearScripts();
        // Addresses that are not web pages never reach the browser; the sign-in goes on.
        scriptLink(c.interval.isUndefined()
                       ? QJsonObject{{"verifyUrl", "file:///etc/passwd"}}
                       : QJsonObject{{"verifyUrl", "file:///etc/passwd"}, {"interval", c.interval}});
        backend.script("POST", "/device/link/poll", HttpReply::json({{"status", "pending"}}), -1);
        const int before = polls();
        const auto signingIn = startSignIn();
        ASSERT_TRUE(account.link());

        // One millisecond short of the interval and then the interval itself pin the time from
        // both sides.
        advance(c.expected - 1ms);
        EXPECT_EQ(polls(), before);
        advance(1ms);
        EXPECT_EQ(polls(), before + 1);
        advance(c.expected);
        EXPECT_EQ(polls(), before + 2);

        account.cancelSignIn();
        // A further interval passes so that a poll left scheduled by the cancelled sign-in would
        // show in the count.
        advance(c.expected);
        ASSERT_TRUE(signingIn->done());
        EXPECT_FALSE(signingIn->result());
        EXPECT_EQ(polls(), before + 2);
    }
    EXPECT_TRUE(browser.opened.isEmpty());
}

// The approval is held at the backend until the sign-in has been cancelled. The late key must then
// be neither stored nor used.
TEST_F(KioskAccountTest, CancellingDuringAPollDropsItsLateApproval)
{
    const QString key = backend.addKioskKey();
    backend.script("POST", "/device/link/poll",
                   HttpReply::json({{"status", "approved"}, {"kioskKey", key}}).heldHead());
    const auto signingIn = startSignIn();
    // Moves the clock directly: the rig's advance() would settle and wait for an answer that is
    // held until releaseHeads().
    clock.advance(3s);
    until([&] { return backend.heldHeads() == 1; });

    account.cancelSignIn();
    // The link is gone as soon as cancelSignIn() returns, before the poll has its answer.
    EXPECT_EQ(account.link(), std::nullopt);
    backend.releaseHeads();
    settle();
    until([&] { return signingIn->done(); });

    EXPECT_FALSE(signingIn->result());
    EXPECT_FALSE(account.signedIn());
    EXPECT_EQ(settings->kioskKey(), "");
    EXPECT_EQ(account.account(), std::nullopt);
    EXPECT_EQ(account.error(), std::nullopt);
    EXPECT_FALSE(account.starting());
    // An accepted key would have led to a refresh, so no request here means the approval was
    // dropped entirely.
    EXPECT_EQ(backend.countOf("GET", "/kiosk/me"), 0);
}

// The same race one step earlier: the cancel comes while the request for the code itself is open.
TEST_F(KioskAccountTest, CancellingWhileTheCodeIsFetchedLeavesNoSignInBehind)
{
    backend.script("POST", "/device/link", HttpReply::json({{"status", "unused"}}).heldHead());
    // startSignIn() would wait here for a code that is being held back, so the task is started
    // directly.
    Started<bool> signingIn(account.signIn());
    until([&] { return backend.heldHeads() == 1; });
    EXPECT_TRUE(account.starting());
    account.cancelSignIn();
    // Cancelling ends the starting state at once, without waiting for the request to finish.
    EXPECT_FALSE(account.starting());
    backend.releaseHeads();
    settle();
    until([&] { return signingIn.done(); });
    EXPECT_FALSE(signingIn.result());
    EXPECT_FALSE(account.starting());
    EXPECT_EQ(account.error(), std::nullopt); // the broken answer of a cancelled sign-in is dropped
    EXPECT_EQ(polls(), 0);
}

// Goes from an accepted key to a refused one, so that there is a stored account to lose when the
// refusal comes.
TEST_F(KioskAccountTest, ARefusedKeyOnRefreshForgetsTheKeyAndTheAccount)
{
    const QString key = signInByHand();
    EXPECT_EQ(account.problem(), std::nullopt); // no account known yet

    // A drive that is connected but not ready is already reported as a problem.
    backend.account.insert("drive", QJsonObject{{"connected", true}, {"ready", false}});
    await(account.refresh());
    ASSERT_TRUE(account.account());
    EXPECT_FALSE(account.refreshing());
    EXPECT_EQ(account.problem(), kNoDrive);
    EXPECT_TRUE(preferences.contains(kKioskAccountKey));

    backend.revokeKioskKey(key);
    await(account.refresh());
    // The refusal clears the key from the settings and the credentials, and the account from
    // memory and the preferences, while its message stays for the staff to read.
    EXPECT_EQ(account.error(), "This kiosk key is not valid. Sign the kiosk in again.");
    EXPECT_FALSE(account.signedIn());
    EXPECT_EQ(settings->kioskKey(), "");
    EXPECT_EQ(credentials.items().value(kKioskKeyItem), "");
    EXPECT_EQ(account.account(), std::nullopt);
    EXPECT_FALSE(preferences.contains(kKioskAccountKey));
    EXPECT_EQ(account.problem(), kNotSignedIn);

    // Signed out, a refresh asks nothing.
    const int asked = backend.countOf("GET", "/kiosk/me");
    await(account.refresh());
    EXPECT_EQ(backend.countOf("GET", "/kiosk/me"), asked);
}

// A second KioskAccount on the same preferences plays the restart. A stored text that cannot be
// used leaves no account, but load() still reports one change.
TEST_F(KioskAccountTest, TheStoredAccountIsReadBackAfterARestart)
{
    signInByHand();
    await(account.refresh());
    ASSERT_TRUE(account.account());

    KioskAccount restarted(*settings, *orders, preferences, clock);
    int notified = 0;
    // Connected before load(), or its signal would be missed.
    QObject::connect(&restarted, &KioskAccount::changed, [&] { ++notified; });
    restarted.load();
    EXPECT_EQ(restarted.account(), account.account());
    EXPECT_EQ(notified, 1);

    // The four texts are no JSON at all, JSON that is not an object, and two objects with a value
    // of the wrong type.
    for (const char *broken : {"not json", "[1, 2]", R"({"kiosk": "Booth 1"})", R"({"drive": {"ready": "yes"}})"}) {
        SCOPED_TRACE(broken);
        preferences.setText(kKioskAccountKey, broken);
        // A new object for each text, so that no account read earlier can hide a failure.
        KioskAccount again(*settings, *orders, preferences, clock);
        int told = 0;
        QObject::connect(&again, &KioskAccount::changed, [&] { ++told; });
        again.load();
        EXPECT_EQ(again.account(), std::nullopt);
        EXPECT_EQ(told, 1);
    }
}

// Signing out must work even while the backend is failing: the 500 is neither retried nor allowed
// to keep the account.
TEST_F(KioskAccountTest, SigningOutForgetsTheKioskWhateverTheBackendAnswers)
{
    signInByHand();
    // Stores an account first, so that the checks below have something to see removed.
    await(account.refresh());
    backend.script("POST", "/kiosk/signout", HttpReply::error(500, "Down for maintenance."));
    await(account.signOut());
    EXPECT_EQ(backend.countOf("POST", "/kiosk/signout"), 1);
    EXPECT_FALSE(account.signedIn());
    EXPECT_EQ(account.account(), std::nullopt);
    EXPECT_FALSE(preferences.contains(kKioskAccountKey));
}

// Until an account with a setup address is known, the page is /admin/settings under the backend's
// own address.
TEST_F(KioskAccountTest, TheDriveSetupPageIsTheBackendsOrElseTheAdminPage)
{
    signInByHand();
    EXPECT_EQ(account.driveSetupAddress(), backend.address().toString() + "/admin/settings");
    account.openDriveSetup();
    // The new address takes effect through the refresh; the list below shows both openings in
    // order.
    backend.account.insert("driveSetupUrl", "https://studio.example/drive");
    await(account.refresh());
    account.openDriveSetup();
    EXPECT_EQ(browser.opened,
              QStringList({backend.address().toString() + "/admin/settings", "https://studio.example/drive"}));
}

// The suffix counts just at the very end: "booth-1.local" loses it, while "booth.local.lan" has it
// in the middle and stays whole.
TEST(KioskNameTest, AFinalDotLocalIsDropped)
{
    EXPECT_EQ(KioskAccount::kioskNameFor("booth-1.local"), "booth-1");
    EXPECT_EQ(KioskAccount::kioskNameFor("booth.local.lan"), "booth.local.lan");
    EXPECT_EQ(KioskAccount::kioskNameFor("booth"), "booth");
}

#include "kiosk_account_test.moc"
