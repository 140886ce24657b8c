#pragma once
// The backend client wired to the fake studio backend on 127.0.0.1, on a manual clock, with the
// helpers that let a test move time only once the client has taken in every answer.

#include "base/manual_clock.h"
#include "base/preferences.h"
#include "cloud/online_orders.h"
#include "fakes/fake_studio_backend.h"
#include "fakes/memory_credential_store.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/language.h"
#include "support/event_loop.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>

namespace lumivare::testing {

// The client's HTTP client, counting the requests sent and the answers taken in.
class CountingNetwork : public QNetworkAccessManager {
public:
    int sent() const { return sent_; }
    int answered() const { return answered_; }

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        QNetworkReply *reply = QNetworkAccessManager::createRequest(op, request, data);
        ++sent_;
        connect(reply, &QNetworkReply::finished, this, [this] { ++answered_; });
        return reply;
    }

private:
    int sent_ = 0;
    int answered_ = 0;
};

// A task started now and left to run while the test drives the clock and the backend.
template <typename T>
class Started {
public:
    explicit Started(QCoro::Task<T> &&task) : state_(std::make_shared<State>()), runner_(run(std::move(task), state_))
    {
    }
    bool done() const { return state_->done; }
    T result() const
    {
        if (state_->error)
            std::rethrow_exception(state_->error);
        return *state_->value;
    }

private:
    struct State {
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
    };
    static QCoro::Task<> run(QCoro::Task<T> task, std::shared_ptr<State> state)
    {
        try {
            T value = co_await task;
            state->value.emplace(std::move(value));
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done = true;
    }

    std::shared_ptr<State> state_;
    QCoro::Task<> runner_;
};

class AccountRig : public ::testing::Test {
protected:
    AccountRig()
    {
        l10n::Language::instance().set(l10n::AppLanguage::en);
        EXPECT_TRUE(backend.listen());
        settings = std::make_unique<KioskSettings>(preferences, credentials,
                                                   KioskBuildDefaults{backend.apiBase(), {}, QStringLiteral("1234")});
        await(settings->load());
        orders = std::make_unique<OnlineOrders>(*settings, clock, OnlineOrders::MachineIdSource(), &network);
    }

    // Gives the kiosk a key that the backend accepts.
    QString signInByHand()
    {
        const QString key = backend.addKioskKey();
        settings->update({.kioskKey = key});
        return key;
    }

    static void until(const std::function<bool()> &condition) { ASSERT_TRUE(processEventsUntil(condition)); }

    // Waits until every request sent has its answer and the code that awaited it has gone on.
    void settle()
    {
        until([this] { return network.sent() == network.answered(); });
        drainEvents();
    }

    void advance(Milliseconds by)
    {
        clock.advance(by);
        settle();
    }

    ManualClock clock;
    FakeStudioBackend backend{clock};
    QTemporaryDir folder;
    Preferences preferences{folder.filePath("prefs.json")};
    MemoryCredentialStore credentials;
    std::unique_ptr<KioskSettings> settings;
    CountingNetwork network;
    std::unique_ptr<OnlineOrders> orders;
};

} // namespace lumivare::testing
