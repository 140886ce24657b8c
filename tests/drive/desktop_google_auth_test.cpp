// The desktop Google tokens against a token endpoint on 127.0.0.1.
#include "cloud/drive/desktop_google_auth.h"

#include "base/manual_clock.h"
#include "base/preferences.h"
#include "cloud/drive/drive_errors.h"
#include "fakes/fake_http_server.h"
#include "fakes/memory_credential_store.h"
#include "support/event_loop.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// Runs DesktopGoogleAuth against a small local server that plays Google's token endpoint, and
// checks when a token is requested, what is sent and what happens to the stored sign-in
// afterwards. The server records each request and then either holds it or answers with next().
// Most tests call signedIn() to store and restore a refresh token and then ask through token().
// Time moves by the manual clock, so a token's expiry is reached without waiting.
class DesktopGoogleAuthTest : public ::testing::Test {
protected:
    DesktopGoogleAuthTest()
    {
        // The server has to listen before the auth object is built, because the token address in
        // its configuration contains the port the server was given.
        EXPECT_TRUE(server.listen());
        server.setHandler([this](const std::shared_ptr<HttpExchange> &exchange) {
            // Recorded before the holding check, so held requests count too, and before next(), so
            // the first default token is "access-1" and not "access-0".
            requests.push_back(exchange->request());
            if (holding) {
                held.push_back(exchange);
                return;
            }
            exchange->respond(next());
        });
        auth = std::make_unique<DesktopGoogleAuth>(
            DesktopGoogleConfig{"client-1", "secret-1", server.address().toString() + "/token"}, credentials,
            preferences, clock);
    }

    // Gives the prepared answers in order. When none is left it makes a token valid for an hour
    // and numbered by the requests so far, so a test can tell a reused token from a new one.
    // Prepared answers use up a number as well.
    HttpReply next()
    {
        if (answers.empty())
            return HttpReply::json(
                {{"access_token", "access-" + QString::number(requests.size())}, {"expires_in", 3600}});
        HttpReply reply = answers.front();
        answers.pop_front();
        return reply;
    }

    void signedIn()
    {
        credentials.put(kDesktopRefreshTokenKey, "refresh-1");
        // restore() picks up the stored token without asking the server; the first request comes
        // with the first token(). A failed assertion here ends this helper but not the test that
        // called it.
        ASSERT_TRUE(await(auth->restore()));
    }

    // Runs the event loop until the answer is in. No value means not signed in; a refusal by the
    // server arrives as an exception.
    std::optional<QString> token() { return await(auth->accessToken()); }

    QTemporaryDir dir;
    Preferences preferences{dir.filePath("prefs.json")};
    MemoryCredentialStore credentials;
    ManualClock clock;
    FakeHttpServer server;
    std::vector<HttpRequest> requests;
    std::deque<HttpReply> answers;
    bool holding = false;
    std::vector<std::shared_ptr<HttpExchange>> held;
    // Declared last and so destroyed first, before the server, stores and clock it was built with.
    std::unique_ptr<DesktopGoogleAuth> auth;
};

TEST_F(DesktopGoogleAuthTest, SendsTheRefreshGrantAndReusesTheTokenUntilAMinuteBeforeItsEnd)
{
    signedIn();
    EXPECT_EQ(token(), QString("access-1"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/token");
    EXPECT_EQ(requests[0].header("content-type"), "application/x-www-form-urlencoded");
    const QUrlQuery form(QString::fromUtf8(requests[0].body));
    EXPECT_EQ(form.queryItemValue("grant_type"), "refresh_token");
    EXPECT_EQ(form.queryItemValue("refresh_token"), "refresh-1");
    EXPECT_EQ(form.queryItemValue("client_id"), "client-1");
    EXPECT_EQ(form.queryItemValue("client_secret"), "secret-1");

    // The token lives 3600 s and is given up 60 s early. At 3539 s it is still reused; one second
    // later, at 3540 s, a new one is fetched.
    clock.advance(3539s);
    EXPECT_EQ(token(), QString("access-1"));
    clock.advance(1s);
    EXPECT_EQ(token(), QString("access-2"));

    // A stated life of 30 s is stale at once; no "expires_in" means an hour.
    answers.push_back(HttpReply::json({{"access_token", "short"}, {"expires_in", 30}}));
    // "access-2" is still valid and would be returned again, so it has to be dropped before the
    // prepared answer is asked for.
    auth->forgetAccessToken();
    EXPECT_EQ(token(), QString("short"));
    answers.push_back(HttpReply::json({{"access_token", "hour"}}));
    // The clock has not moved since "short" arrived. With 30 s of life and a margin of 60 s it was
    // already past its use, so this call asks again.
    EXPECT_EQ(token(), QString("hour"));
    clock.advance(3539s);
    EXPECT_EQ(token(), QString("hour"));
    // One request each for "access-1", "access-2", "short" and "hour"; the other calls were
    // answered from memory.
    EXPECT_EQ(requests.size(), 4u);
}

TEST_F(DesktopGoogleAuthTest, CallersAtTheSameMomentShareOneRequest)
{
    signedIn();
    holding = true;
    std::optional<QString> first, second;
    // The captures of a coroutine lambda live in the lambda object and not in the coroutine, so
    // ask must stay alive until both tasks have finished.
    auto ask = [this](std::optional<QString> &into) -> QCoro::Task<> {
        QCoro::Task<std::optional<QString>> asking = auth->accessToken();
        into = co_await asking;
    };
    QCoro::Task<> a = ask(first);
    QCoro::Task<> b = ask(second);
    ASSERT_TRUE(processEventsUntil([this] { return held.size() == 1; }));
    // Gives a second request the time to arrive, so that the count below would show it.
    drainEvents();
    EXPECT_EQ(requests.size(), 1u);
    held[0]->respond(next());
    ASSERT_TRUE(processEventsUntil([&] { return first && second; }));
    EXPECT_EQ(first, QString("access-1"));
    EXPECT_EQ(second, QString("access-1"));
}

TEST_F(DesktopGoogleAuthTest, InvalidGrantEndsTheStoredSignIn)
{
    signedIn();
    answers.push_back(
        HttpReply::json({{"error", "invalid_grant"}, {"error_description", "Token has been expired"}}, 400));
    // This refusal means the sign-in itself is over, so it gives no value instead of an exception
    // and the stored token is removed. The second call then sends nothing, which leaves the count
    // at one.
    EXPECT_EQ(token(), std::nullopt);
    EXPECT_FALSE(credentials.items().contains(kDesktopRefreshTokenKey));
    EXPECT_FALSE(auth->hasRefreshToken());
    EXPECT_EQ(token(), std::nullopt);
    EXPECT_EQ(requests.size(), 1u);
}

TEST_F(DesktopGoogleAuthTest, OtherRefusalsFailAndKeepTheRefreshToken)
{
    signedIn();
    struct Case {
        HttpReply reply;
        const char *message;
    };
    // The message takes the description if there is one, else the error code, else the body as
    // text. A successful reply without an access token has a message of its own.
    const Case cases[] = {
        {HttpReply::json({{"error", "invalid_client"}, {"error_description", "The OAuth client was not found."}}, 401),
         "Google token 401: The OAuth client was not found."},
        {HttpReply::json({{"error", "unauthorized_client"}}, 400), "Google token 400: unauthorized_client"},
        {HttpReply::text("upstream broke", 502, "text/plain"), "Google token 502: upstream broke"},
        {HttpReply::json({{"token_type", "Bearer"}}), "Google sent no access token"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        answers.push_back(c.reply);
        try {
            token();
            ADD_FAILURE() << "no failure";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), c.message);
        }
        // The refresh token stays, so a later attempt can still succeed, and each case of this
        // loop does send its own request.
        EXPECT_EQ(credentials.items().value(kDesktopRefreshTokenKey), "refresh-1");
    }
}

TEST_F(DesktopGoogleAuthTest, TakesANewRefreshTokenAndTheGrantedScopes)
{
    EXPECT_FALSE(await(auth->restore()));
    EXPECT_EQ(token(), std::nullopt); // not signed in: nothing is sent
    EXPECT_TRUE(requests.empty());

    signedIn();
    EXPECT_TRUE(auth->hasDriveScope()); // unknown scopes count as granted
    // The reply brings a new refresh token, which replaces the old one in the credential store and
    // not in the preferences. The scope text has two spaces in a row, and they are stored as one.
    answers.push_back(HttpReply::json({{"access_token", "a"},
                                       {"refresh_token", "refresh-2"},
                                       {"scope", "openid  https://www.googleapis.com/auth/userinfo.email"}}));
    EXPECT_EQ(token(), QString("a"));
    EXPECT_EQ(credentials.items().value(kDesktopRefreshTokenKey), "refresh-2");
    EXPECT_FALSE(preferences.contains(kDesktopRefreshTokenKey));
    EXPECT_EQ(preferences.text(kDesktopScopesKey), QString("openid https://www.googleapis.com/auth/userinfo.email"));
    EXPECT_FALSE(auth->hasDriveScope());

    preferences.setText(kDesktopScopesKey, "openid https://www.googleapis.com/auth/drive.file");
    // restore() reads the scopes again from the preferences, so the change made there by hand
    // takes effect.
    ASSERT_TRUE(await(auth->restore()));
    EXPECT_TRUE(auth->hasDriveScope());
}

TEST_F(DesktopGoogleAuthTest, MovesAnEarlierRefreshTokenOnlyOnceTheStoreHoldsIt)
{
    preferences.setText(kDesktopRefreshTokenKey, "legacy");
    preferences.setText(kDesktopEmailKey, "studio@example.com");
    // The store now keeps the write pending, which opens the gap between asking for the move and
    // having it confirmed. Until then the preferences must keep their copy, or a stop in between
    // would lose the sign-in.
    credentials.setHolding(true);
    bool restored = false;
    auto restore = [&]() -> QCoro::Task<> {
        QCoro::Task<bool> task = auth->restore();
        restored = co_await task;
    };
    QCoro::Task<> restoring = restore();
    ASSERT_TRUE(processEventsUntil([this] { return credentials.heldCount() == 1; }));
    EXPECT_EQ(preferences.text(kDesktopRefreshTokenKey), QString("legacy")); // not confirmed yet
    credentials.releaseWrites();
    ASSERT_TRUE(processEventsUntil([&] { return restored; }));
    EXPECT_EQ(credentials.items().value(kDesktopRefreshTokenKey), "legacy");
    EXPECT_FALSE(preferences.contains(kDesktopRefreshTokenKey));
    EXPECT_EQ(auth->email(), QString("studio@example.com"));
    EXPECT_EQ(token(), QString("access-1"));
    EXPECT_EQ(QUrlQuery(QString::fromUtf8(requests[0].body)).queryItemValue("refresh_token"), "legacy");
}

// A token endpoint that sends the grant on to another server: the refresh token and the client
// secret never reach it.
TEST_F(DesktopGoogleAuthTest, TheGrantFollowsNoRedirectToAnotherServer)
{
    FakeHttpServer elsewhere;
    ASSERT_TRUE(elsewhere.listen());
    std::vector<HttpRequest> stolen;
    elsewhere.setHandler([&](const std::shared_ptr<HttpExchange> &exchange) {
        stolen.push_back(exchange->request());
        // The other server would answer with a usable token, so a followed redirect would succeed
        // and the expected exception would be missing.
        exchange->respond(HttpReply::json({{"access_token", "elsewhere"}}));
    });
    signedIn();
    // A 307 asks for the same method and body again, so following it would send the whole form,
    // refresh token and client secret included.
    answers.push_back(
        HttpReply::rawAnswer("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + elsewhere.address().toString().toUtf8() +
                             "/token\r\nContent-Length: 0\r\n\r\n"));
    EXPECT_ANY_THROW(token());
    EXPECT_TRUE(stolen.empty());
    EXPECT_EQ(credentials.items().value(kDesktopRefreshTokenKey), "refresh-1"); // the sign-in stays
}

} // namespace
