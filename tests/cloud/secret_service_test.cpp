// The credential store on the real Secret Service. scripts/test starts GNOME Keyring on a
// private session bus and sets LUMIVARE_SECRET_SERVICE=1; without it these tests are skipped.
#include "base/preferences.h"
#include "cloud/credentials/keychain_credential_store.h"
#include "kiosk/settings/kiosk_settings.h"
#include "support/event_loop.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// The service name is made with the fixture object, and GoogleTest creates a new one for each
// test, so the tests of one run do not share items either.
class SecretServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running. An unset variable reads as empty and
        // so skips as well.
        if (qEnvironmentVariable("LUMIVARE_SECRET_SERVICE") != u"1")
            GTEST_SKIP() << "no Secret Service for this run (scripts/test provides one)";
    }

    // Items of this run only, so runs never see each other's secrets.
    const QString service = QStringLiteral("Lumivare test %1").arg(QRandomGenerator::global()->generate());
};

} // namespace

TEST_F(SecretServiceTest, ItemsAreWrittenReadReplacedAndRemoved)
{
    KeychainCredentialStore store(service);
    EXPECT_EQ(await(store.read("kiosk.kioskKey")), std::nullopt);
    // The last letter is outside ASCII, so this also checks that the text comes back from the
    // keyring unchanged.
    await(store.write("kiosk.kioskKey", QString::fromUtf8("kiosk.abc.đ")));
    EXPECT_EQ(await(store.read("kiosk.kioskKey")), QString::fromUtf8("kiosk.abc.đ"));

    KeychainCredentialStore another(service); // what a later run of the program sees
    await(another.write("kiosk.kioskKey", "kiosk.def"));
    EXPECT_EQ(await(store.read("kiosk.kioskKey")), "kiosk.def");
    await(store.remove("kiosk.kioskKey"));
    EXPECT_EQ(await(another.read("kiosk.kioskKey")), std::nullopt);
    EXPECT_NO_THROW(await(store.remove("kiosk.kioskKey"))); // removing nothing is fine
    // Reading and removing an item that is not there has not been recorded as a failure of the
    // store.
    EXPECT_EQ(store.failure(), std::nullopt);
}

TEST_F(SecretServiceTest, KioskSecretsLeaveThePreferencesForTheKeyring)
{
    QTemporaryDir folder;
    {
        // Stands for a first run of the program. The block ends it, so the objects below start
        // from the file and the keyring alone.
        Preferences preferences(folder.filePath("prefs.json"));
        preferences.setText(kKioskSettingsKey, R"({"staffPin":"2468","kioskKey":"kiosk.old.key","idleSeconds":120})");
        KeychainCredentialStore store(service);
        KioskSettings settings(preferences, store);
        await(settings.load());
        // The secrets may still be in the file when load returns, so the events run until the text
        // has lost the key.
        ASSERT_TRUE(processEventsUntil([&] { return !preferences.text(kKioskSettingsKey)->contains("kioskKey"); }));
        EXPECT_FALSE(preferences.text(kKioskSettingsKey)->contains("staffPin"));
        EXPECT_EQ(settings.credentialProblem(), std::nullopt);
    }
    Preferences preferences(folder.filePath("prefs.json"));
    KeychainCredentialStore store(service);
    KioskSettings settings(preferences, store);
    await(settings.load());
    // The file no longer holds these two, so they must come from the keyring; idleSeconds is still
    // read from the file.
    EXPECT_EQ(settings.staffPin(), "2468");
    EXPECT_EQ(settings.kioskKey(), "kiosk.old.key");
    EXPECT_EQ(settings.idleSeconds(), 120);

    settings.update({.kioskKey = ""});
    // An empty key means that the item is removed. The update is not awaited, so a new store looks
    // again until the item is gone.
    ASSERT_TRUE(processEventsUntil([&] {
        KeychainCredentialStore reader(service);
        return !await(reader.read(kKioskKeyItem)).has_value();
    }));
    // The key's item is already gone; without this line the PIN would stay in the keyring after
    // the test.
    await(store.remove(kStaffPinItem));
}
