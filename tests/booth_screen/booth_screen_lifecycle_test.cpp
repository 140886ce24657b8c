/*
 * Takes a booth screen through start, stop, load and failed binds, and checks what each step
 * leaves behind in its address, its reported problem, the stored preference and the credential
 * store. The tests work on the rig's screen, and one that needs another setup, host or store puts
 * a new BoothScreen into screen_ before starting it. Port and key are read from a running screen,
 * so those checks come after the start. The last tests call the key and address functions
 * directly, with tables of edge cases.
 */
#include "screen_rig.h"

#include "booth/screen/access_key.h"
#include "cloud/credentials/credential_store.h"
#include "support/raw_client.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>

namespace lumivare::testing {
namespace {

using ScreenLifecycle = ScreenRig;

TEST_F(ScreenLifecycle, StartOpensAndStopClosesWithTheStoredWish)
{
    // The spy has to be connected before the start, because it counts only signals emitted from
    // then on. The check below asks for at least one and leaves the exact number open.
    QSignalSpy changes(&screen(), &BoothScreen::changed);
    EXPECT_FALSE(screen().url());
    started();
    ASSERT_TRUE(screen().running());
    EXPECT_EQ(prefs_.truth(BoothScreen::kEnabledKey), true);
    EXPECT_GE(changes.count(), 1);
    // The first capture is the port, which must agree with port(). The second is the key, exactly
    // 32 lowercase hex digits.
    const QRegularExpression form(QStringLiteral("^http://127\\.0\\.0\\.1:(\\d+)/\\?k=([0-9a-f]{32})$"));
    const QRegularExpressionMatch match = form.match(screen().url().value_or(QString()));
    ASSERT_TRUE(match.hasMatch()) << screen().url().value_or("none").toStdString();
    EXPECT_EQ(match.captured(1).toInt(), screen().port());
    EXPECT_EQ(fetch("/").status, 200) << "the address as given opens the page";

    // The address holds both port and key, so an equal address after the second start means
    // neither was replaced.
    const QString url = *screen().url();
    started();
    EXPECT_EQ(screen().url(), url) << "a second start changes nothing";

    // A waiting request is cut by the stop.
    RawClient waiting(screen().port());
    // The blank line that ends the headers is left out on purpose: the server is still waiting for
    // the rest of the request when the stop comes, so the connection cannot have closed because of
    // a finished answer.
    waiting.send("GET /state.json HTTP/1.1\r\n");
    await(screen().stop());
    EXPECT_FALSE(screen().running());
    EXPECT_FALSE(screen().url());
    EXPECT_EQ(prefs_.truth(BoothScreen::kEnabledKey), false);
    EXPECT_TRUE(waiting.waitClosed());
}

TEST_F(ScreenLifecycle, LoadOpensOnlyWhatWasLeftOn)
{
    // The enabled preference is still unset here, so this shows that load() restores the choice of
    // photos even when it opens nothing.
    prefs_.setText(BoothScreen::kShowsKey, "selected");
    await(screen().load());
    EXPECT_EQ(screen().shows(), BoothScreenShows::selected);
    EXPECT_FALSE(screen().running());

    prefs_.setTruth(BoothScreen::kEnabledKey, true);
    await(screen().load());
    EXPECT_TRUE(screen().running());
    EXPECT_FALSE(screen().problem());
}

TEST_F(ScreenLifecycle, TakesAnotherPortWhenTheFirstIsTaken)
{
    // The program asks for 8080; the test holds it (or someone else on this machine does).
    QTcpServer holder;
    // A port already in use serves the test just as well, since the screen then finds it taken
    // too. Any other error leaves the port's state unknown, hence the skip. The holder lives to
    // the end of the test, so the port stays occupied throughout.
    if (!holder.listen(QHostAddress(QHostAddress::LocalHost), 8080) &&
        holder.serverError() != QAbstractSocket::AddressInUseError)
        GTEST_SKIP() << "port 8080 cannot be held here: " << holder.errorString().toStdString();
    BoothScreenSetup preferred = setup();
    preferred.port = 8080;
    screen_ = std::make_unique<BoothScreen>(host_, prefs_, clock_, preferred);
    started();
    EXPECT_NE(screen().port(), 8080);
    EXPECT_NE(screen().port(), 0);
    // The address must name the port really bound; with the preferred 8080 in it, a guest's device
    // would reach the other program.
    EXPECT_TRUE(screen().url()->contains(QStringLiteral(":%1/").arg(screen().port())));
    EXPECT_EQ(fetch("/state.json").status, 200);
}

TEST_F(ScreenLifecycle, AFailedBindIsTheProblemAndNotTheWish)
{
    BoothScreenSetup elsewhere = setup();
    elsewhere.bindAddress = QHostAddress(QStringLiteral("192.0.2.1")); // not an address of this computer
    screen_ = std::make_unique<BoothScreen>(host_, prefs_, clock_, elsewhere);
    // start() reports the failure twice, as an exception for the caller and as problem(), which
    // stays readable afterwards.
    EXPECT_THROW(await(screen().start()), NetworkError);
    ASSERT_TRUE(screen().problem());
    EXPECT_TRUE(screen().problem()->startsWith(QStringLiteral("Could not start the customer screen: ")))
        << screen().problem()->toStdString();
    // Testing for the key's presence tells "never stored" apart from a stored false: a failed
    // start writes neither.
    EXPECT_FALSE(prefs_.contains(BoothScreen::kEnabledKey));

    // With the language switched and the wish set by hand, load() meets the same bind failure, but
    // keeps it in problem() instead of throwing. The prefix shows that the message follows the
    // current language.
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    prefs_.setTruth(BoothScreen::kEnabledKey, true);
    EXPECT_NO_THROW(await(screen().load()));
    ASSERT_TRUE(screen().problem());
    EXPECT_TRUE(screen().problem()->startsWith(QStringLiteral("Không mở được màn hình cho khách: ")));
    EXPECT_FALSE(screen().running());
}

TEST_F(ScreenLifecycle, TheKeyIsMadeOnceAndKept)
{
    started();
    const QString made = key();
    EXPECT_TRUE(isAccessKey(made));
    EXPECT_EQ(credentials_.items().value(BoothScreen::kKeyItem), made);
    // Dropping the screen forces a new one over the same credentials_, so an equal key can only
    // have come from the store.
    screen_.reset();
    started();
    EXPECT_EQ(key(), made) << "the next run uses the kept key, so printed and shown codes still open the screen";

    const struct {
        const char *name;
        std::optional<QString> stored;
        bool unavailable;
    } cases[] = {
        {"damaged item", QStringLiteral("not a key"), false},
        {"store unavailable", std::nullopt, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryCredentialStore store;
        if (c.stored)
            store.put(BoothScreen::kKeyItem, *c.stored);
        store.setUnavailable(c.unavailable);
        ScreenHost host(library_, camera_, store);
        screen_ = std::make_unique<BoothScreen>(host, prefs_, clock_, setup());
        started();
        EXPECT_TRUE(isAccessKey(key()));
        EXPECT_NE(key(), made);
        EXPECT_EQ(fetch("/state.json").status, 200) << "a key for the run serves as well";
        // A damaged item is overwritten with the new key. An unavailable store cannot keep one, so
        // there the key lasts only for the run.
        if (!c.unavailable) {
            EXPECT_EQ(store.items().value(BoothScreen::kKeyItem), key());
        }
        // The screen uses host, a local of this pass, while screen_ outlives the loop body, so it
        // has to be destroyed before host and store go.
        screen_.reset();
    }
}

TEST_F(ScreenLifecycle, KeysAreComparedWhole)
{
    const QByteArray key = "0123456789abcdef0123456789abcdef";
    EXPECT_TRUE(matchesAccessKey(key, key));
    // In order: nothing, the correct first half, one digit too many, a wrong last digit and a
    // wrong first digit. A comparison that stopped at the shorter length would accept the second
    // or third.
    for (const QByteArray &given : {QByteArray(), QByteArray("0123456789abcdef"), key + "0", key.left(31) + "e",
                                    QByteArray("1123456789abcdef0123456789abcdef")})
        EXPECT_FALSE(matchesAccessKey(given, key)) << given.toStdString();
    // Two empty keys are equal but still refused, so an unset key never matches a request without
    // one.
    EXPECT_FALSE(matchesAccessKey({}, {}));
    EXPECT_NE(makeAccessKey(), makeAccessKey());
}

TEST_F(ScreenLifecycle, TheAddressNamesTheBestLanAddressUnlessBoundToLoopback)
{
    interfaces_ = {QHostAddress("10.0.0.5"), QHostAddress("192.168.1.7")};
    EXPECT_EQ(screen().lanAddress(), QStringLiteral("192.168.1.7"));
    started();
    EXPECT_TRUE(screen().url()->startsWith(QStringLiteral("http://127.0.0.1:"))) << "bound to loopback";

    const struct {
        QList<QHostAddress> addresses;
        std::optional<QString> lan;
    } cases[] = {
        {{}, std::nullopt},
        {{QHostAddress("127.0.0.1"), QHostAddress("169.254.3.4"), QHostAddress("8.8.8.8"), QHostAddress("fe80::1")},
         std::nullopt},
        {{QHostAddress("172.20.0.2"), QHostAddress("10.1.1.1"), QHostAddress("10.2.2.2")}, QStringLiteral("10.1.1.1")},
        {{QHostAddress("172.20.0.2"), QHostAddress("192.168.0.9"), QHostAddress("192.168.5.5")},
         QStringLiteral("192.168.0.9")},
        {{QHostAddress("203.0.113.9"), QHostAddress("172.31.0.1")}, QStringLiteral("172.31.0.1")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BoothScreen::lanAddress(c.addresses), c.lan);
}

TEST_F(ScreenLifecycle, PrivateRanksOfAddresses)
{
    // The entries sit on both sides of each block's edges, such as 172.15 and 172.32 around 172.16
    // to 172.31. An IPv4 address mapped into IPv6 gets the rank of the IPv4 address inside it.
    const struct {
        const char *address;
        std::optional<int> rank;
    } cases[] = {
        {"192.168.0.1", 0},
        {"192.168.255.255", 0},
        {"192.169.0.1", std::nullopt},
        {"10.0.0.1", 1},
        {"10.255.255.255", 1},
        {"11.0.0.1", std::nullopt},
        {"172.16.0.1", 2},
        {"172.31.255.255", 2},
        {"172.15.0.1", std::nullopt},
        {"172.32.0.1", std::nullopt},
        {"169.254.1.1", 3},
        {"169.253.1.1", std::nullopt},
        {"127.0.0.1", 4},
        {"127.5.6.7", 4},
        {"8.8.8.8", std::nullopt},
        {"0.0.0.0", std::nullopt},
        {"::1", 4},
        {"fe80::1", 3},
        {"::ffff:192.168.1.2", 0},
        {"::ffff:127.0.0.1", 4},
        {"2001:db8::1", std::nullopt},
        {"::", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BoothScreen::privateRank(QHostAddress(QString::fromLatin1(c.address))), c.rank) << c.address;
    EXPECT_FALSE(BoothScreen::isLocal(QHostAddress()));
}

} // namespace
} // namespace lumivare::testing
