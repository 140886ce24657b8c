/*
 * Checks how settings are read, limited, saved and reported, and how amounts of money are written.
 * The tests put JSON text into a preferences file in a temporary folder, load it, and compare the
 * getters with the saved object and with a credential store kept in memory. Loading comes first,
 * because an update before it changes the values in memory but saves nothing. The staff PIN and
 * the kiosk key belong in the credential store and the other values in the JSON object; copies of
 * the two found in an older object stay there until the store has taken them over.
 */
#include "base/preferences.h"
#include "fakes/memory_credential_store.h"
#include "kiosk/settings/format_vnd.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/language.h"
#include "support/event_loop.h"
#include "support/log_capture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

const QString kApi = QStringLiteral("https://studio.example/api");

class KioskSettingsTest : public ::testing::Test {
protected:
    // The language is one shared instance, so it is set for each test, whatever ran before.
    KioskSettingsTest() { l10n::Language::instance().set(l10n::AppLanguage::en); }

    // Returns settings that are not loaded yet. The defaults are the current address, the list of
    // retired addresses and the PIN. Preferences and store belong to the fixture, so a second
    // object in the same test finds what the first one left.
    std::unique_ptr<KioskSettings> make()
    {
        return std::make_unique<KioskSettings>(preferences, store,
                                               KioskBuildDefaults{kApi, {"https://old.example/api"}, "8642"});
    }
    // Replaces the saved object with the given text and waits for the load. The credential store
    // is not emptied, so secrets from an earlier call in the same test still count.
    std::unique_ptr<KioskSettings> loaded(const QByteArray &stored)
    {
        preferences.setText(kKioskSettingsKey, QString::fromUtf8(stored));
        auto settings = make();
        await(settings->load());
        return settings;
    }
    // Missing or unreadable text gives an empty object, so a check that a key is absent also
    // passes when nothing was saved.
    QJsonObject storedObject() const
    {
        return QJsonDocument::fromJson(preferences.text(kKioskSettingsKey).value_or("").toUtf8()).object();
    }

    // Must stand before preferences, whose path is built from it. Members are destroyed in reverse
    // order, so the folder also outlives the object that uses it.
    QTemporaryDir folder;
    Preferences preferences{folder.filePath("prefs.json")};
    MemoryCredentialStore store;
};

} // namespace

TEST_F(KioskSettingsTest, AFreshInstall)
{
    const KioskBuildDefaults build = KioskBuildDefaults::fromBuild();
    // The PIN depends on the build, so its form is checked and not its value: four to eight
    // digits.
    EXPECT_TRUE(QRegularExpression("^[0-9]{4,8}$").match(build.staffPin).hasMatch());
    // Made without explicit defaults and not loaded, it already answers with those of the build.
    KioskSettings fresh(preferences, store);
    EXPECT_EQ(fresh.staffPin(), build.staffPin);
    EXPECT_EQ(fresh.apiBase(), build.apiBase);

    // Empty text counts as nothing saved, so the values below are the defaults.
    auto settings = loaded("");
    EXPECT_EQ(settings->staffPin(), "8642");
    EXPECT_EQ(settings->idleSeconds(), 90);
    // One entry with an empty id, which is not the same as an empty list.
    EXPECT_EQ(settings->lookIds(), QStringList{QString()});
    EXPECT_EQ(settings->apiBase(), kApi);
    EXPECT_EQ(settings->kioskKey(), "");
    EXPECT_EQ(settings->startMode(), "");
    EXPECT_TRUE(settings->autoOpen());
    EXPECT_TRUE(settings->recordVideo());
    EXPECT_FALSE(settings->remoteShutter());
    EXPECT_EQ(settings->themeId(), "classic");
    EXPECT_TRUE(settings->defaultBeauty().isEmpty());
    EXPECT_EQ(store.items().value(kStaffPinItem), "8642"); // the built-in PIN is kept like any PIN
    // An empty key gets no item in the store, unlike the PIN, which has one from the first load
    // on.
    EXPECT_FALSE(store.items().contains(kKioskKeyItem));
}

TEST_F(KioskSettingsTest, UpdateTakesValidValuesAndClamps)
{
    auto settings = loaded(R"({"idleSeconds": 10})");
    EXPECT_EQ(settings->idleSeconds(), 10); // not clamped when read
    settings->update({.themeId = "mirelo"});
    EXPECT_EQ(settings->idleSeconds(), 30); // but by every update

    struct PinCase {
        const char *typed;
        const char *result;
    };
    // The cases share one object, so a refused PIN shows as the last one accepted. Three digits,
    // nine digits and a letter leave 8642 in place. " 1234" is refused for its space instead of
    // being trimmed, so "0000" stays.
    for (const PinCase c : {PinCase{"123", "8642"}, PinCase{"12a4", "8642"}, PinCase{"123456789", "8642"},
                            PinCase{"12345678", "12345678"}, PinCase{"0000", "0000"}, PinCase{" 1234", "0000"}}) {
        settings->update({.staffPin = c.typed});
        EXPECT_EQ(settings->staffPin(), c.result) << c.typed;
    }
    // The upper limit is 600 s, the lower one 30 s as seen above.
    settings->update({.idleSeconds = 1000});
    EXPECT_EQ(settings->idleSeconds(), 600);
    settings->update({.startMode = "selfbooth"});
    settings->update({.startMode = ""});
    settings->update({.startMode = "kiosk"});
    // The empty and the unknown mode are both ignored, so a mode once chosen cannot be cleared by
    // an update.
    EXPECT_EQ(settings->startMode(), "selfbooth");
    // The key, unlike the PIN, loses the white space around it, as pasted text often has some.
    settings->update({.kioskKey = "  kiosk.a.b \n"});
    EXPECT_EQ(settings->kioskKey(), "kiosk.a.b");
    settings->update({.defaultBeauty = QMap<QString, double>{{"skinSmooth", 1.4}, {"teethWhiten", -0.2}}});
    // Each strength is brought into 0 to 1 by itself: 1.4 becomes 1.0 and -0.2 becomes 0.0.
    EXPECT_EQ(settings->defaultBeauty(), (QMap<QString, double>{{"skinSmooth", 1.0}, {"teethWhiten", 0.0}}));

    QSignalSpy changed(settings.get(), &KioskSettings::changed);
    settings->update({.autoOpen = false, .recordVideo = false, .remoteShutter = true, .defaultLookId = "film-warm"});
    // Four fields in one update give one signal. The spy is made this late so that the earlier
    // updates do not count.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(settings->autoOpen());
    EXPECT_TRUE(settings->remoteShutter());
}

TEST_F(KioskSettingsTest, TheStoredObjectHoldsNoSecret)
{
    auto settings = loaded("");
    settings->update({.staffPin = "2468",
                      .lookIds = QStringList{"", "film-warm"},
                      .kioskKey = "kiosk.a.b",
                      .defaultBeauty = QMap<QString, double>{{"skinSmooth", 0.5}}});
    // Compares the exact text, so the set of keys and their order are fixed here too, and a new
    // setting has to be added to this string. Neither the PIN nor the key appears in it.
    EXPECT_EQ(*preferences.text(kKioskSettingsKey),
              R"({"idleSeconds":90,"lookIds":["","film-warm"],"apiBase":"https://studio.example/api","startMode":"",)"
              R"("autoOpen":true,"recordVideo":true,"remoteShutter":false,"defaultLookId":"",)"
              R"("defaultBeauty":{"skinSmooth":0.5},"themeId":"classic"})");
    EXPECT_EQ(store.items().value(kStaffPinItem), "2468");
    EXPECT_EQ(store.items().value(kKioskKeyItem), "kiosk.a.b");
    settings->update({.kioskKey = ""});
    // An empty key removes the item instead of storing an empty one.
    EXPECT_FALSE(store.items().contains(kKioskKeyItem));
}

TEST_F(KioskSettingsTest, NothingIsStoredBeforeLoad)
{
    // Uses make without load on purpose. The update still signals and the getter gives the new
    // PIN, but neither the preferences nor the store is written.
    auto settings = make();
    QSignalSpy changed(settings.get(), &KioskSettings::changed);
    settings->update({.staffPin = "2468", .kioskKey = "kiosk.a.b"});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(settings->staffPin(), "2468");
    EXPECT_FALSE(preferences.contains(kKioskSettingsKey));
    EXPECT_TRUE(store.items().isEmpty());
}

TEST_F(KioskSettingsTest, LoadReadsAsFarAsTheObjectIsSound)
{
    // The number given as a string ends the reading. The PIN, read before it, is kept, while the
    // look list and the theme, which come after it, stay at their defaults.
    auto damaged = loaded(R"({"staffPin":"2468","idleSeconds":"90","lookIds":["","x"],"themeId":"mirelo"})");
    EXPECT_EQ(damaged->staffPin(), "2468");
    EXPECT_EQ(damaged->idleSeconds(), 90);
    EXPECT_EQ(damaged->lookIds(), QStringList{QString()});
    EXPECT_EQ(damaged->themeId(), "classic");

    // Text that is no JSON at all gives the defaults and no failure.
    auto broken = loaded("not json");
    EXPECT_EQ(broken->themeId(), "classic");

    auto full = loaded(R"({"idleSeconds":45.9,"apiBase":"https://old.example/api","startMode":"editor",
        "autoOpen":false,"remoteShutter":true,"defaultLookId":"bw-classic","themeId":"christmas",
        "defaultBeauty":{"skinSmooth":2,"eyeBrighten":"lots","teethWhiten":0.25}})");
    // The fraction is cut off, not rounded: 45.9 becomes 45.
    EXPECT_EQ(full->idleSeconds(), 45);
    EXPECT_EQ(full->apiBase(), kApi); // a retired default address moves to the current one
    EXPECT_EQ(full->startMode(), "editor");
    EXPECT_FALSE(full->autoOpen());
    EXPECT_TRUE(full->remoteShutter());
    EXPECT_EQ(full->defaultLookId(), "bw-classic");
    EXPECT_EQ(full->themeId(), "christmas");
    // A strength above 1 is limited on reading too. The entry with a text as its value is dropped
    // alone, and the rest of the object is still read.
    EXPECT_EQ(full->defaultBeauty(), (QMap<QString, double>{{"skinSmooth", 1.0}, {"teethWhiten", 0.25}}));

    // An address that is not on the retired list is kept as saved.
    EXPECT_EQ(loaded(R"({"apiBase":"http://127.0.0.1:8787/api"})")->apiBase(), "http://127.0.0.1:8787/api");
}

TEST_F(KioskSettingsTest, TheOldLookListIsReplaced)
{
    // A saved list equal to the old default, in the same order, is replaced by the current
    // default.
    EXPECT_EQ(loaded(R"({"lookIds":["","film-warm","bright-airy","bright-pastel","bw-classic"]})")->lookIds(),
              KioskSettings::currentDefaultLookIds());
    EXPECT_EQ(KioskSettings::currentDefaultLookIds().size(), 15);
    // The same ids in another order are a list somebody arranged, so they are kept.
    const QStringList reordered{"", "bright-airy", "film-warm", "bright-pastel", "bw-classic"};
    EXPECT_EQ(loaded(R"({"lookIds":["","bright-airy","film-warm","bright-pastel","bw-classic"]})")->lookIds(),
              reordered);
    // A damaged object after the list skips the migration.
    EXPECT_EQ(loaded(R"({"lookIds":["","film-warm","bright-airy","bright-pastel","bw-classic"],"autoOpen":"yes"})")
                  ->lookIds(),
              KioskSettings::oldDefaultLookIds());
}

TEST_F(KioskSettingsTest, LegacySecretsMoveOnceTheStoreHasThem)
{
    // Holds writes back, so the time between asking the store and its having the secrets can be
    // looked at.
    store.setHolding(true);
    auto settings = loaded(R"({"staffPin":"2468","kioskKey":" kiosk.legacy.key ","idleSeconds":120})");
    EXPECT_EQ(settings->staffPin(), "2468");
    EXPECT_EQ(settings->kioskKey(), "kiosk.legacy.key");
    settings->update({.idleSeconds = 150}); // a save while the store is still writing
    // Until the write is done, the old copies are the only lasting ones. Dropping them now would
    // lose both secrets if the write failed.
    EXPECT_TRUE(storedObject().contains("staffPin"));
    EXPECT_TRUE(storedObject().contains("kioskKey"));

    store.setHolding(false);
    store.releaseWrites();
    EXPECT_FALSE(storedObject().contains("staffPin"));
    EXPECT_FALSE(storedObject().contains("kioskKey"));
    // Removing the old copies must not undo the save made meanwhile: 150 is the updated value, 120
    // the one first loaded.
    EXPECT_EQ(storedObject().value("idleSeconds"), 150);
    EXPECT_EQ(store.items().value(kStaffPinItem), "2468");
    EXPECT_EQ(store.items().value(kKioskKeyItem), "kiosk.legacy.key");

    // What the store holds wins over a legacy copy, which is then dropped.
    store.put(kStaffPinItem, "1357");
    auto again = loaded(R"({"staffPin":"2468"})");
    EXPECT_EQ(again->staffPin(), "1357");
    EXPECT_FALSE(storedObject().contains("staffPin"));
}

TEST_F(KioskSettingsTest, ThePinIsDefaultUntilChangedAndADamagedOneFallsBackToIt)
{
    struct Case {
        const char *name;
        std::optional<QString> stored; // in the credential store; none: nothing
        QByteArray object;             // the stored settings object
        QString pin;
        bool isDefault;
    };
    const Case cases[] = {
        {"fresh", std::nullopt, "", "8642", true},
        {"changed", QStringLiteral("13579"), "", "13579", false},
        {"stored as the default", QStringLiteral("8642"), "", "8642", true},
        {"letters in the store", QStringLiteral("12ab"), "", "8642", true},
        {"empty in the store", QString(), "", "8642", true},
        {"too short in an old object", std::nullopt, R"({"staffPin":"12"})", "8642", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Loading leaves a PIN in the store, even the default one, so each case has to clear it or
        // it would start with the PIN of the case before.
        await(store.remove(kStaffPinItem));
        // An empty string is still put into the store as an item; a case without a value leaves
        // the store with none.
        if (c.stored)
            store.put(kStaffPinItem, *c.stored);
        auto settings = loaded(c.object);
        EXPECT_EQ(settings->staffPin(), c.pin);
        EXPECT_EQ(settings->staffPinIsDefault(), c.isDefault);
    }
    auto settings = loaded("");
    settings->update({.staffPin = QStringLiteral("2468")});
    EXPECT_FALSE(settings->staffPinIsDefault());
    // Being the default is judged by the value: setting the built-in PIN again counts as default,
    // although it was typed in.
    settings->update({.staffPin = QStringLiteral("8642")});
    EXPECT_TRUE(settings->staffPinIsDefault());
}

TEST_F(KioskSettingsTest, AnUnavailableStoreLosesNothingAndSaysSo)
{
    // Made before the load, so that messages written while loading are caught as well.
    LogCapture log;
    store.setUnavailable(true);
    auto settings = loaded(R"({"staffPin":"2468","kioskKey":"kiosk.legacy.key","damaged":"after", "idleSeconds":"x"})");
    EXPECT_EQ(settings->kioskKey(), "kiosk.legacy.key"); // read even past the damage
    ASSERT_TRUE(settings->credentialProblem().has_value());
    EXPECT_TRUE(settings->credentialProblem()->contains("keyring"));

    settings->update({.staffPin = "97531", .kioskKey = "kiosk.new.key"});
    // Makes one more save, which must neither drop the old copies nor write the new secrets in
    // their place.
    settings->update({.idleSeconds = 60});
    const QJsonObject stored = storedObject();
    EXPECT_EQ(stored.value("staffPin"), "2468"); // stays where it was
    EXPECT_EQ(stored.value("kioskKey"), "kiosk.legacy.key");
    EXPECT_FALSE(QJsonDocument(stored).toJson().contains("97531")); // new secrets never go there
    // The new PIN is in force, though for now it is held in memory only.
    EXPECT_EQ(settings->staffPin(), "97531");
    // The load and both updates meet the failing store, yet the problem is logged once.
    EXPECT_EQ(log.matching("[kiosk] credential store").size(), 1);
    EXPECT_TRUE(log.matching("kiosk.legacy.key").isEmpty());
    EXPECT_TRUE(log.matching("2468").isEmpty());

    // Clearing the key clears the legacy copy at once.
    settings->update({.kioskKey = ""});
    // A copy left behind would bring the cleared key back at the next load, so it goes even though
    // the store cannot be reached.
    EXPECT_FALSE(storedObject().contains("kioskKey"));
}

TEST_F(KioskSettingsTest, AStoreThatFailsLaterIsReported)
{
    auto settings = loaded("");
    EXPECT_EQ(settings->credentialProblem(), std::nullopt);
    // The load went well, so the problem can come just from the write that the next update asks
    // for.
    store.setUnavailable(true);
    QSignalSpy changed(settings.get(), &KioskSettings::changed);
    settings->update({.staffPin = "2468"});
    EXPECT_TRUE(settings->credentialProblem().has_value());
    EXPECT_EQ(changed.count(), 2); // the update, then the problem
}

TEST(FormatVndTest, GroupsOfThreeAndTheDongSign)
{
    struct Case {
        qint64 amount;
        const char *text;
    };
    // The sign does not count towards the groups of three, so -999 gets no dot. The smallest
    // qint64 has no positive counterpart, so a formatter that simply negated the amount would
    // overflow.
    for (const Case c : {Case{0, "0 ₫"}, Case{999, "999 ₫"}, Case{1000, "1.000 ₫"}, Case{1500, "1.500 ₫"},
                         Case{350000, "350.000 ₫"}, Case{-1234567, "-1.234.567 ₫"}, Case{-999, "-999 ₫"},
                         Case{std::numeric_limits<qint64>::min(), "-9.223.372.036.854.775.808 ₫"}})
        EXPECT_EQ(formatVnd(c.amount), QString::fromUtf8(c.text)) << c.amount;
}
