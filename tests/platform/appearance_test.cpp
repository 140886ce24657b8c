/*
 * Checks how the theme mode, the stored preference and the desktop's colour scheme together decide
 * whether the app is dark. A mode of dark or light decides alone, while system passes on what
 * DesktopColorScheme says. Loading also ties the object to the preferences, so only changes made
 * after it are written back. A spy on the changed signal counts how often listeners would be told.
 */
#include "base/preferences.h"
#include "platform/appearance.h"
#include "platform/desktop_color_scheme.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivare;

namespace {

// Member order matters: the preferences file lies in dir_, and appearance_ keeps to desktop_, so
// each is built after what it uses and destroyed before it.
class AppearanceTest : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    Preferences prefs_{dir_.filePath("p.json")};
    DesktopColorScheme desktop_;
    Appearance appearance_{&desktop_};
};

TEST_F(AppearanceTest, LoadTakesOnlyTheThreeModes)
{
    struct Case {
        const char *stored;
        ThemeMode mode;
    };
    // The match is exact, case included: "Dark" is no known mode and falls back to system.
    const Case cases[] = {{"dark", ThemeMode::dark},   {"light", ThemeMode::light},  {"system", ThemeMode::system},
                          {"Dark", ThemeMode::system}, {"sepia", ThemeMode::system}, {"", ThemeMode::system}};
    for (const Case &c : cases) {
        Appearance appearance;
        QSignalSpy changed(&appearance, &Appearance::changed);
        prefs_.setText("appearance.mode", c.stored);
        appearance.load(prefs_);
        EXPECT_EQ(appearance.mode(), c.mode) << c.stored;
        // One signal is due even when the loaded mode is system, which is also the mode before any
        // load.
        EXPECT_EQ(changed.count(), 1) << c.stored;
    }
}

TEST_F(AppearanceTest, SetModeStoresAndNotifiesOnlyOnAChange)
{
    appearance_.load(prefs_);
    QSignalSpy changed(&appearance_, &Appearance::changed);
    // Nothing is stored, so load left the mode at system. Setting it again must neither signal nor
    // write the key.
    appearance_.setMode(ThemeMode::system);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(prefs_.contains("appearance.mode"));

    appearance_.setMode(ThemeMode::dark);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(prefs_.text("appearance.mode"), "dark");
    EXPECT_TRUE(appearance_.isDark());
}

TEST_F(AppearanceTest, BeforeLoadAChangeIsNotStored)
{
    appearance_.setMode(ThemeMode::light);
    EXPECT_EQ(appearance_.mode(), ThemeMode::light);
    EXPECT_FALSE(prefs_.contains("appearance.mode"));
}

TEST_F(AppearanceTest, SystemModeFollowsTheDesktop)
{
    QSignalSpy changed(&appearance_, &Appearance::changed);
    EXPECT_FALSE(appearance_.isDark()); // no answer from the desktop yet: light
    desktop_.setPrefersDark(true);
    EXPECT_TRUE(appearance_.isDark());
    EXPECT_EQ(changed.count(), 1);

    appearance_.setMode(ThemeMode::light);
    // The desktop flips twice under a fixed light mode and neither flip may signal. The total of 2
    // is the earlier switch to dark plus setMode.
    desktop_.setPrefersDark(false);
    desktop_.setPrefersDark(true);
    EXPECT_FALSE(appearance_.isDark());
    EXPECT_EQ(changed.count(), 2); // only the mode change
}

} // namespace
