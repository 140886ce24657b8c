#pragma once
// A backend client wired to the fake studio backend on 127.0.0.1, on a manual clock.

#include "base/manual_clock.h"
#include "base/preferences.h"
#include "cloud/online_order_exception.h"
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

#include <memory>

namespace lumivare::testing {

// The client's HTTP client, counting the answers whose head has arrived.
class ObservedNetwork : public QNetworkAccessManager {
public:
    int heads() const { return heads_; }
    int finished() const { return finished_; }

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        QNetworkReply *reply = QNetworkAccessManager::createRequest(op, request, data);
        // Connected before the client's own handler, so a test sees the head before the limit moves.
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] { ++heads_; });
        connect(reply, &QNetworkReply::finished, this, [this] { ++finished_; });
        return reply;
    }

private:
    int heads_ = 0;
    int finished_ = 0;
};

class BackendRig : public ::testing::Test {
protected:
    BackendRig()
    {
        l10n::Language::instance().set(l10n::AppLanguage::en);
        EXPECT_TRUE(backend.listen());
        key = backend.addKioskKey();
        settings = std::make_unique<KioskSettings>(preferences, credentials, defaultsFor(backend.apiBase()));
        settings->update({.kioskKey = key});
        orders = std::make_unique<OnlineOrders>(
            *settings, clock, [this] { return machine(); }, &network);
    }

    static KioskBuildDefaults defaultsFor(const QString &apiBase)
    {
        return KioskBuildDefaults{apiBase, {}, QStringLiteral("1234")};
    }

    QCoro::Task<std::optional<QString>> machine() { co_return machineId; }

    // Lets the client take in what the fake sent until the condition holds.
    static void until(const std::function<bool()> &condition) { ASSERT_TRUE(processEventsUntil(condition)); }

    ManualClock clock;
    FakeStudioBackend backend{clock};
    QTemporaryDir folder;
    Preferences preferences{folder.filePath("prefs.json")};
    MemoryCredentialStore credentials;
    std::unique_ptr<KioskSettings> settings;
    ObservedNetwork network;
    std::unique_ptr<OnlineOrders> orders;
    std::optional<QString> machineId = QStringLiteral("machine-7");
    QString key;
};

// Runs the task to its end and gives the OnlineOrderException it failed with.
template <typename T>
OnlineOrderException failureOf(QCoro::Task<T> &&task)
{
    try {
        await(std::move(task));
    } catch (const OnlineOrderException &e) {
        return e;
    }
    ADD_FAILURE() << "the call did not fail with OnlineOrderException";
    return OnlineOrderException(QString(), false);
}

} // namespace lumivare::testing
