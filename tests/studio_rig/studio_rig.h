#pragma once
// The backend client wired to the fake studio backend on 127.0.0.1, on a manual clock, with its
// kiosk settings on a preferences file of a temporary folder.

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

#include <functional>
#include <memory>

namespace lumivare::testing {

// The client's HTTP client, counting the requests sent, the answers whose head has arrived and
// the answers taken in.
class WatchedNetwork : public QNetworkAccessManager {
public:
    int sent() const { return sent_; }
    int heads() const { return heads_; }
    int finished() const { return finished_; }

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        QNetworkReply *reply = QNetworkAccessManager::createRequest(op, request, data);
        ++sent_;
        // Connected before the client's own handler, so a test sees the head before the limit moves.
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] { ++heads_; });
        connect(reply, &QNetworkReply::finished, this, [this] { ++finished_; });
        return reply;
    }

private:
    int sent_ = 0;
    int heads_ = 0;
    int finished_ = 0;
};

// The backend listening and the settings made; the rig that derives makes `orders`.
class StudioRig : public ::testing::Test {
protected:
    StudioRig()
    {
        l10n::Language::instance().set(l10n::AppLanguage::en);
        EXPECT_TRUE(backend.listen());
        settings = std::make_unique<KioskSettings>(preferences, credentials, defaultsFor(backend.apiBase()));
    }

    static KioskBuildDefaults defaultsFor(const QString &apiBase)
    {
        return KioskBuildDefaults{apiBase, {}, QStringLiteral("1234")};
    }

    // Lets the client take in what the fake sent until the condition holds.
    static void until(const std::function<bool()> &condition) { ASSERT_TRUE(processEventsUntil(condition)); }

    ManualClock clock;
    FakeStudioBackend backend{clock};
    QTemporaryDir folder;
    Preferences preferences{folder.filePath("prefs.json")};
    MemoryCredentialStore credentials;
    std::unique_ptr<KioskSettings> settings;
    WatchedNetwork network;
    std::unique_ptr<OnlineOrders> orders;
};

} // namespace lumivare::testing
