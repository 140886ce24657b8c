/*
 * Checks how Language chooses, stores and announces the interface language, how tr() and
 * fillPlaceholders() build a text, and whether the Vietnamese table agrees with its English keys.
 * Language is one shared instance, so the fixture resets it before and after each of its tests and
 * gives each test a preferences file of its own. load() ties the instance to those preferences: a
 * later set() is stored there, while a set() before it only changes the language. tr() follows the
 * language in force at the moment of the call.
 */
#include "base/preferences.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "l10n/vi_table.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::l10n;

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override { Language::instance().resetForTesting(); }
    // TearDown runs before the members are destroyed, so the instance is reset while the
    // preferences it was loaded from still exist.
    void TearDown() override { Language::instance().resetForTesting(); }
    Preferences &prefs() { return *prefs_; }
    // Declared before prefs_, which takes its path from it; members are destroyed in reverse
    // order, so the folder also outlasts the preferences.
    QTemporaryDir dir_;
    std::unique_ptr<Preferences> prefs_ = std::make_unique<Preferences>(dir_.filePath("p.json"));
};

TEST_F(LanguageTest, VietnameseUntilAChoiceIsStored)
{
    Language::instance().load(prefs());
    EXPECT_TRUE(Language::instance().isVietnamese());
    EXPECT_EQ(tr("Original"), QString::fromUtf8("Gốc"));
    EXPECT_EQ(Language::instance().locale().language(), QLocale::Vietnamese);
}

TEST_F(LanguageTest, StoredValuesChooseTheLanguage)
{
    struct Case {
        const char *stored;
        const char *systemCode;
        bool vietnamese;
    };
    // "en" and "vi" win over the system language and "system" follows it. Other values fall back
    // to Vietnamese, even on an English system, and "EN" is one of them because the match is
    // case-sensitive.
    const Case cases[] = {
        {"en", "vi", false},     {"vi", "en", true},      {"system", "vi", true},
        {"system", "en", false}, {"klingon", "en", true}, {"EN", "en", true},
    };
    for (const Case &c : cases) {
        Language::instance().resetForTesting();
        Language::instance().setSystemLanguageCode([code = QString(c.systemCode)] { return code; });
        prefs().setText("language", c.stored);
        Language::instance().load(prefs());
        EXPECT_EQ(Language::instance().isVietnamese(), c.vietnamese) << c.stored << " on " << c.systemCode;
    }
}

TEST_F(LanguageTest, EnglishFillsPlaceholders)
{
    prefs().setText("language", "en");
    Language::instance().load(prefs());
    EXPECT_EQ(tr("Synced from {name}", {{"name", "DSCF0001.JPG"}}), "Synced from DSCF0001.JPG");
}

TEST_F(LanguageTest, PlaceholderRules)
{
    Language::instance().load(prefs());
    // A placeholder without a value stays in the text as written, here {error}.
    EXPECT_EQ(tr("Upload of {file} failed: {error}", {{"file", "a.jpg"}}),
              QString::fromUtf8("Tải lên a.jpg thất bại: {error}"));
    // One value fills every place with its name, and numbers are turned into text.
    EXPECT_EQ(fillPlaceholders("{n} of {n}", {{"n", 3}}), "3 of 3");
    EXPECT_EQ(fillPlaceholders("{x}", {{"x", 0.25}, {"unused", "y"}}), "0.25");
    EXPECT_EQ(tr("Lumivare could not start:\n{error}", {{"error", "disk full"}}),
              QString::fromUtf8("Lumivare không khởi động được:\ndisk full"));
    EXPECT_EQ(tr("A text nobody translated"), "A text nobody translated");
    EXPECT_EQ(tr("original"), "original"); // the lookup is exact
}

TEST_F(LanguageTest, SetToTheSameLanguageNeitherStoresNorNotifies)
{
    Language::instance().load(prefs());
    QSignalSpy spy(&Language::instance(), &Language::changed);
    // Vietnamese is already in force as the default, so this is no change and the preferences keep
    // showing that no choice was made.
    Language::instance().set(AppLanguage::vi);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(prefs().contains("language"));

    Language::instance().set(AppLanguage::en);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(prefs().text("language"), "en");
    EXPECT_EQ(tr("Original"), "Original");
}

TEST_F(LanguageTest, SetBeforeLoadChangesWithoutStoring)
{
    Language::instance().set(AppLanguage::en);
    EXPECT_FALSE(Language::instance().isVietnamese());
    EXPECT_FALSE(prefs().contains("language"));
}

TEST(TranslationTable, ALaterTableWins)
{
    EXPECT_EQ(viTable().at("Auto color"), QString::fromUtf8("Tự chỉnh màu"));
    EXPECT_EQ(viTable().at("Paper"), QString::fromUtf8("Khổ giấy"));
    const TextPair first[] = {{"k", "one"}, {"only", "1"}};
    const TextPair second[] = {{"k", "two"}};
    // The numbers are the lengths of the two arrays. "k" is in both and takes the later value,
    // while "only" survives from the first.
    const TranslationTable merged = mergeTables({{first, 2}, {second, 1}});
    EXPECT_EQ(merged.at("k"), "two");
    EXPECT_EQ(merged.at("only"), "1");
}

TEST(TranslationTable, EveryRowKeepsThePlaceholdersAndLineBreaksOfItsKey)
{
    const QRegularExpression placeholder("\\{[A-Za-z0-9_]+\\}");
    for (const auto &[english, vietnamese] : viTable()) {
        QStringList keys, values;
        for (const auto &m : placeholder.globalMatch(english))
            keys << m.captured();
        for (const auto &m : placeholder.globalMatch(vietnamese))
            values << m.captured();
        // A translation may put its placeholders in another order, so both lists are sorted.
        // Repeats stay in the lists, so a key with {n} twice needs {n} twice in its translation.
        keys.sort();
        values.sort();
        EXPECT_EQ(keys, values) << english.toStdString();
        EXPECT_EQ(english.count('\n'), vietnamese.count('\n')) << english.toStdString();
    }
}
