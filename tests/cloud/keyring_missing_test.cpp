// The credential store when no Secret Service can be reached: it says so, asks only once, and
// the kiosk settings never put a secret into the preferences instead.
#include "base/preferences.h"
#include "cloud/credentials/keychain_credential_store.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/language.h"
#include "support/event_loop.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

class KeyringMissingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A session bus that is not there; nothing in this program has used the bus before.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lumivare-test-bus");
    }
};

} // namespace

TEST_F(KeyringMissingTest, TheStoreFailsOnceAndThenAtOnce)
{
    KeychainCredentialStore store(QStringLiteral("Lumivare test"));
    EXPECT_THROW(await(store.read("kiosk.staffPin")), CredentialStoreError);
    ASSERT_TRUE(store.failure().has_value());
    EXPECT_THROW(await(store.write("kiosk.staffPin", "1234")), CredentialStoreError);
    EXPECT_THROW(await(store.remove("kiosk.staffPin")), CredentialStoreError);
}

TEST_F(KeyringMissingTest, SettingsSayWhyAndKeepSecretsOutOfThePreferences)
{
    l10n::Language::instance().set(l10n::AppLanguage::en);
    QTemporaryDir folder;
    Preferences preferences(folder.filePath("prefs.json"));
    preferences.setText(kKioskSettingsKey, R"({"kioskKey":"kiosk.legacy.key"})");
    KeychainCredentialStore store(QStringLiteral("Lumivare test"));
    KioskSettings settings(preferences, store);
    await(settings.load());
    ASSERT_TRUE(settings.credentialProblem().has_value());
    EXPECT_TRUE(settings.credentialProblem()->startsWith("The system keyring is locked or not available"));
    EXPECT_EQ(settings.kioskKey(), "kiosk.legacy.key");

    settings.update({.staffPin = "97531"});
    drainEvents();
    EXPECT_EQ(settings.staffPin(), "97531");
    const QString stored = *preferences.text(kKioskSettingsKey);
    EXPECT_FALSE(stored.contains("97531"));
    EXPECT_TRUE(stored.contains("kiosk.legacy.key")); // stays where it was, not lost
}
