/*
 * Checks the settings store kept in a JSON file: typed values read back by a second object on the
 * same file, fallbacks for what is absent or of another kind, and a file that cannot be parsed. A
 * second fixture covers the store opened without a path, whose file follows XDG_CONFIG_HOME or
 * HOME and may be moved in from an earlier folder. Several tests end one store's life in a block
 * of its own before the next one reads.
 */
#include "base/preferences.h"
#include "support/scoped_environment.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vector>

#include <gtest/gtest.h>

using namespace lumivare;

class PreferencesTest : public ::testing::Test {
protected:
    QString path() const { return dir_.filePath("prefs.json"); }
    QTemporaryDir dir_;
};

TEST_F(PreferencesTest, ValuesKeepTheirTypesAcrossARestart)
{
    {
        // There is no call to sync() here, so the values must be on disk once the store is
        // destroyed at the end of the block.
        Preferences prefs(path());
        prefs.setText("workingFolder", "/home/u/Pictures/Lumivare");
        prefs.setText("number.as.text", "42");
        prefs.setTruth("wifiTether.enabled", true);
        prefs.setTruth("quality.enabled", false);
        prefs.setInteger("tether.countdown", 3);
        // 2^53 + 1, the first whole number a double cannot hold; stored as one it would come back
        // as 9007199254740992.
        prefs.setInteger("big", 9007199254740993LL);
        prefs.setReal("autoApply.intensity", 0.75);
        prefs.setReal("whole.real", 2.0);
        prefs.setTexts("quality.checks", {"eyesClosed"});
        prefs.setTexts("empty.list", {});
        // The comma inside the first item would split it in two if the list were stored as joined
        // text.
        prefs.setTexts("two", {"a, b", "c"});
    }
    Preferences prefs(path());
    EXPECT_EQ(prefs.text("workingFolder"), "/home/u/Pictures/Lumivare");
    EXPECT_EQ(prefs.text("number.as.text"), "42");
    // Kinds are not converted into each other: the text "42" is no integer, and further down
    // neither a truth nor a list of one item reads as a text.
    EXPECT_EQ(prefs.integer("number.as.text"), std::nullopt);
    EXPECT_EQ(prefs.truth("wifiTether.enabled"), true);
    EXPECT_EQ(prefs.truth("quality.enabled"), false);
    EXPECT_EQ(prefs.text("quality.enabled"), std::nullopt);
    EXPECT_EQ(prefs.integer("tether.countdown"), 3);
    EXPECT_EQ(prefs.integer("big"), 9007199254740993LL);
    EXPECT_EQ(prefs.real("autoApply.intensity"), 0.75);
    EXPECT_EQ(prefs.real("whole.real"), 2.0);
    EXPECT_EQ(prefs.texts("quality.checks"), QStringList{"eyesClosed"});
    EXPECT_EQ(prefs.text("quality.checks"), std::nullopt);
    // An empty list is a stored value and differs from an absent key, which would give no value at
    // all.
    ASSERT_TRUE(prefs.texts("empty.list").has_value());
    EXPECT_TRUE(prefs.texts("empty.list")->isEmpty());
    EXPECT_EQ(prefs.texts("two"), (QStringList{"a, b", "c"}));
}

TEST_F(PreferencesTest, RemoveContainsAndFallbacks)
{
    Preferences prefs(path());
    EXPECT_FALSE(prefs.contains("language"));
    EXPECT_EQ(prefs.text("language", "vi"), "vi");
    prefs.setText("language", "en");
    EXPECT_TRUE(prefs.contains("language"));
    prefs.remove("language");
    // prefs is still alive, so the removal has to be brought to the file before a second store
    // reads it.
    prefs.sync();
    EXPECT_FALSE(Preferences(path()).contains("language"));
}

TEST_F(PreferencesTest, AnUnreadableFileGivesAnEmptyStoreWithoutFailing)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ not json");
    file.close();
    Preferences prefs(path());
    EXPECT_FALSE(prefs.contains("language"));
    EXPECT_EQ(prefs.truth("x", true), true);
}

TEST_F(PreferencesTest, AMemberReadsBackOnlyFromItsOwnName)
{
    enum class Side { left, right };
    // Takes the place of the parser a caller hands in: no value for an unknown name is what leads
    // member() to the fallback.
    const auto parse = [](const QString &name) -> std::optional<Side> {
        if (name == "left")
            return Side::left;
        if (name == "right")
            return Side::right;
        return std::nullopt;
    };
    Preferences prefs(path());
    prefs.setText("named", "left");
    prefs.setText("unknown", "middle");
    // 0 is also the number behind Side::left, so getting Side::right shows that a stored number is
    // not taken for a member.
    prefs.setInteger("number", 0);
    EXPECT_EQ(prefs.member("named", parse, Side::right), Side::left);
    for (const char *key : {"unknown", "number", "absent"})
        EXPECT_EQ(prefs.member(key, parse, Side::right), Side::right) << key;
}

// The store the program opens: its file under the configuration folder, and the file of the
// earlier place moved in once.
class UserPreferencesTest : public PreferencesTest {
protected:
    lumivare::testing::ScopedEnvironment environment;
};

TEST_F(UserPreferencesTest, TheStoreLiesInItsOwnFolderOfTheConfigurationFolder)
{
    struct Case {
        const char *what;
        std::optional<QString> xdgConfigHome;
        QString expected;
    };
    const QString home = dir_.filePath("home");
    const std::vector<Case> cases{
        {"set", dir_.filePath("config"), dir_.filePath("config/Lumivare/Lumivare.json")},
        {"unset", std::nullopt, home + "/.config/Lumivare/Lumivare.json"},
        {"relative", QString("relative/config"), home + "/.config/Lumivare/Lumivare.json"},
    };
    environment.set("HOME", home);
    for (const Case &c : cases) {
        environment.set("XDG_CONFIG_HOME", c.xdgConfigHome);
        {
            // Opened after the variable is set, since the path comes from the environment. The
            // block ends before the file is read again by its full path.
            Preferences prefs;
            EXPECT_EQ(prefs.filePath(), c.expected) << c.what;
            prefs.setText("language", c.what);
        }
        EXPECT_EQ(Preferences(c.expected).text("language"), c.what) << c.what;
    }
    // Opening the store must not create the earlier folder, under either configuration folder.
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("config/Unknown Organization")));
    EXPECT_FALSE(QFileInfo::exists(home + "/.config/Unknown Organization"));
}

TEST_F(UserPreferencesTest, AFileAtTheEarlierPlaceIsMovedOnce)
{
    const QString config = dir_.filePath("config");
    environment.set("XDG_CONFIG_HOME", config);
    // This store is a temporary that ends with the statement, so the file lies at the earlier
    // place before the default store is opened.
    Preferences(config + "/Unknown Organization/Lumivare.json").setText("workingFolder", "/photos");

    {
        Preferences prefs;
        EXPECT_EQ(prefs.text("workingFolder"), "/photos");
        prefs.setText("workingFolder", "/photos/new");
    }
    // Moving the file also takes away the folder it leaves empty.
    EXPECT_FALSE(QFileInfo::exists(config + "/Unknown Organization"));

    // A file that shows up at the earlier place later never replaces the store.
    Preferences(config + "/Unknown Organization/Lumivare.json").setText("workingFolder", "/stale");
    // The store has its own file by now, so the stale one is neither read nor removed.
    EXPECT_EQ(Preferences().text("workingFolder"), "/photos/new");
    EXPECT_EQ(Preferences(config + "/Unknown Organization/Lumivare.json").text("workingFolder"), "/stale");
}
