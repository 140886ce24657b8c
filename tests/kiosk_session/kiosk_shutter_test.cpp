// The shooting step's shutter: the on-screen button with the tether countdown, and the phone
// remote whose long poll is asked again after a failure.

#include "kiosk_rig.h"

#include "camera/shutter.h"
#include "cloud/online_orders.h"
#include "support/case_name.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <vector>

namespace lumivare::testing {
namespace {

class KioskShutterTest : public KioskRig {
protected:
    void SetUp() override
    {
        KioskRig::SetUp();
        // The Mirelo look goes from the PIN straight to shooting.
        app_->kiosk().update({.recordVideo = false, .remoteShutter = false, .themeId = QStringLiteral("mirelo")});
        app_->tether().setCountdown(3);
    }

    void startShooting(const QString &pin, qint64 presses = 0)
    {
        addOrder(pin, "LV-" + pin).presses = presses;
        ASSERT_EQ(await(kiosk().enterPin(pin)), std::nullopt);
        ASSERT_EQ(kiosk().step(), KioskStep::shooting);
    }

    std::optional<int> countdown() const { return app_->shutter().countdown(); }
};

TEST_F(KioskShutterTest, WithoutTheRemoteSettingEveryPressCountsDownAndAPressDuringTheCountCancelsIt)
{
    ASSERT_NO_FATAL_FAILURE(startShooting("2020"));
    ASSERT_EQ(host_.callCount("capture"), 0);
    std::vector<int> shown;
    QObject watching;
    QObject::connect(&kiosk(), &KioskController::changed, &watching, [&] {
        if (countdown() && (shown.empty() || shown.back() != *countdown()))
            shown.push_back(*countdown());
    });

    kiosk().shoot();
    EXPECT_EQ(countdown(), 3);
    advance(2750ms);
    drainEvents();
    EXPECT_EQ(host_.callCount("capture"), 0);
    advance(250ms);
    ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("capture") == 1; }));
    EXPECT_FALSE(countdown());
    EXPECT_EQ(shown, std::vector<int>({3, 2, 1}));
    ASSERT_TRUE(processEventsUntil([&] { return !app_->shutter().busy(); }));

    // A press on the phone counts down too; the button cancels that count.
    ASSERT_TRUE(processEventsUntil([&] { return backend_.countOf("GET", "/kiosk/orders/*/shutter") == 2; }));
    backend_.pressShutter(kiosk().onlineOrder()->id);
    ASSERT_TRUE(processEventsUntil([&] { return countdown().has_value(); }));
    EXPECT_EQ(countdown(), 3);
    EXPECT_EQ(host_.callCount("capture"), 1);
    advance(1s);
    kiosk().shoot();
    EXPECT_FALSE(countdown());
    advance(5s);
    drainEvents(20);
    EXPECT_EQ(host_.callCount("capture"), 1);
    EXPECT_FALSE(countdown());
    EXPECT_EQ(kiosk().step(), KioskStep::shooting);
}

struct PollFailure {
    const char *name;
    HttpReply reply;
    Milliseconds pause;
};

void PrintTo(const PollFailure &failure, std::ostream *out)
{
    *out << failure.name;
}

// The connection breaks in the middle of the answer. (A connection closed before any answer is
// not enough: the HTTP client sends a GET again by itself.)
HttpReply cutShort()
{
    HttpReply reply = HttpReply::json({{"n", 4}, {"open", true}});
    reply.fault = HttpReply::Fault::dropInBody;
    return reply;
}

class KioskPhoneRetryTest : public KioskShutterTest, public ::testing::WithParamInterface<PollFailure> {};

TEST_P(KioskPhoneRetryTest, TheFailedLongPollIsAskedAgainAfterItsPauseWithTheCountSeen)
{
    const PollFailure &failure = GetParam();
    // The first answer sets the count; the long poll after it fails.
    backend_.script("GET", "/kiosk/orders/*/shutter", HttpReply::json({{"n", 4}, {"open", true}}));
    backend_.script("GET", "/kiosk/orders/*/shutter", failure.reply);
    std::vector<QDateTime> polledAt;
    QObject watching; // ends the connections below with this test's locals
    QObject::connect(&backend_, &FakeStudioBackend::received, &watching,
                     [&](const QByteArray &method, const QString &path) {
                         if (method == "GET" && path.endsWith("/shutter"))
                             polledAt.push_back(clock_.now());
                     });
    auto *network = app_->online().findChild<QNetworkAccessManager *>();
    ASSERT_NE(network, nullptr);
    int answered = 0;
    QObject::connect(network, &QNetworkAccessManager::finished, &watching, [&](QNetworkReply *reply) {
        if (reply->url().path().endsWith("/shutter"))
            ++answered;
    });

    ASSERT_NO_FATAL_FAILURE(startShooting("3030", 4));
    ASSERT_TRUE(processEventsUntil([&] { return answered == 2; }))
        << answered << " answered, " << polledAt.size() << " asked";
    drainEvents();
    ASSERT_EQ(polledAt.size(), 2u);
    const QDateTime failedAt = clock_.now();

    advance(failure.pause - 250ms);
    drainEvents(20);
    EXPECT_EQ(polledAt.size(), 2u) << "asked again too early";
    advance(250ms);
    ASSERT_TRUE(processEventsUntil([&] { return polledAt.size() == 3; }));
    EXPECT_EQ(failedAt.msecsTo(polledAt[2]), failure.pause.count());
    const auto sent = backend_.requestsTo("GET", "/kiosk/orders/*/shutter");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].query.toString(), "after=4");

    // The loop goes on listening: a press after the failure still shoots (after the countdown).
    backend_.pressShutter(kiosk().onlineOrder()->id);
    ASSERT_TRUE(processEventsUntil([&] { return countdown().has_value(); }));
}

INSTANTIATE_TEST_SUITE_P(Failures, KioskPhoneRetryTest,
                         ::testing::Values(PollFailure{"cutShort", cutShort(), 3s},
                                           PollFailure{"refused", HttpReply::error(500, "Try again later."), 30s}),
                         CaseName());

} // namespace
} // namespace lumivare::testing
