/*
 * Checks how a tethered shot gets its file name and how the settings behind it survive in a
 * preferences file. Settings live in memory until load() ties them to a store; from then on a
 * change is written there and signalled. The fixture is built afresh for each of its tests, so
 * these start from the defaults and their own store. The last test needs no store and covers the
 * fixed names and the translated labels of the choices.
 */
#include "base/preferences.h"
#include "camera/tether_settings.h"
#include "l10n/language.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivare;

class TetherSettingsTest : public ::testing::Test {
protected:
    // Declared first because prefs_ takes its path from it; in the reverse order of destruction,
    // settings_ goes before the store it was loaded from.
    QTemporaryDir dir_;
    Preferences prefs_{dir_.filePath("prefs.json")};
    TetherSettings settings_;
};

TEST_F(TetherSettingsTest, NameForFollowsTheNamingMode)
{
    struct Case {
        TetherNaming naming;
        QString customName;
        QString expected;
    };
    // A blank name falls back to Session. In "Anna's: 1/2" the colon and slash give way to single
    // spaces and the straight apostrophe becomes a curly one.
    const Case cases[] = {
        {TetherNaming::original, "Anna", "DSCF0012"},
        {TetherNaming::customAndFile, "  ", "Session - DSCF0012"},
        {TetherNaming::customAndFile, " Anna ", "Anna - DSCF0012"},
        // A typed name never leads out of the shot's folder.
        {TetherNaming::customAndFile, "../../.config/x", "config x - DSCF0012"},
        {TetherNaming::customAndFile, "..", "Session - DSCF0012"},
        {TetherNaming::customAndFile, "Anna's: 1/2", QString::fromUtf8("Anna’s 1 2 - DSCF0012")},
    };
    for (const Case &c : cases) {
        settings_.update({.naming = c.naming, .customName = c.customName});
        EXPECT_EQ(settings_.nameFor("DSCF0012"), c.expected) << c.customName.toStdString();
        EXPECT_EQ(settings_.customName(), c.customName); // the stored name is left as typed
    }
}

TEST_F(TetherSettingsTest, SequenceNamesTakeTheRunningNumber)
{
    // The store is filled before load(), which is what reads it.
    prefs_.setInteger("tether.sequence", 7);
    prefs_.setText("tether.naming", "customSequence");
    prefs_.setText("tether.custom", "\t");
    settings_.load(prefs_);
    QSignalSpy changed(&settings_, &TetherSettings::changed);

    // Asking for a sequence name uses a number up: 7 and 8 are handed out, 9 is stored as the
    // next, and each call signals once.
    EXPECT_EQ(settings_.nameFor("DSCF0001"), "Session_0007");
    EXPECT_EQ(settings_.nameFor("DSCF0002"), "Session_0008");
    EXPECT_EQ(prefs_.integer("tether.sequence"), 9);
    EXPECT_EQ(changed.count(), 2);

    // Only the custom name is given; the naming mode left out of the update stays customSequence.
    settings_.update({.customName = "Anna"});
    prefs_.setInteger("tether.sequence", 12345);
    settings_.load(prefs_);
    // Four digits are a minimum width: 7 is padded to 0007, while 12345 is written whole.
    EXPECT_EQ(settings_.nameFor("x"), "Anna_12345");

    // The camera's own name does not save or notify.
    settings_.update({.naming = TetherNaming::original});
    // Drops the signals of the steps above, so the count covers the next call alone.
    changed.clear();
    EXPECT_EQ(settings_.nameFor("DSCF0003"), "DSCF0003");
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(TetherSettingsTest, EveryChangeIsStoredAndReadBack)
{
    settings_.setCountdown(9); // before load: in memory only
    EXPECT_FALSE(prefs_.contains("tether.countdown"));
    settings_.load(prefs_);
    EXPECT_EQ(settings_.countdown(), 9); // nothing stored: kept

    QSignalSpy changed(&settings_, &TetherSettings::changed);
    settings_.update({.format = TetherFormat::rawAndJpeg,
                      .preview = TetherPreview::stay,
                      .nextEffect = TetherNextEffect::look,
                      .naming = TetherNaming::customAndFile,
                      .customName = "Wedding"});
    // The setter limits the countdown to 0 to 30 seconds: 45 is held as 30, and -3 below as 0.
    settings_.setCountdown(45);
    settings_.setMirror(true);
    settings_.setAutoFrame(FrameStyle::yearbookSquare);
    settings_.setHdmiInput("card-1");
    // One signal for the update, however many fields it carries, and one for each of the four
    // setters.
    EXPECT_EQ(changed.count(), 5);
    EXPECT_EQ(settings_.countdown(), 30);
    settings_.setCountdown(-3);
    EXPECT_EQ(prefs_.integer("tether.countdown"), 0);

    EXPECT_EQ(prefs_.text("tether.format"), "rawAndJpeg");
    EXPECT_EQ(prefs_.text("tether.preview"), "stay");
    EXPECT_EQ(prefs_.text("tether.next"), "look");
    EXPECT_EQ(prefs_.text("tether.naming"), "customAndFile");
    EXPECT_EQ(prefs_.text("tether.custom"), "Wedding");
    EXPECT_EQ(prefs_.text("tether.autoFrame"), "yearbookSquare");
    EXPECT_EQ(prefs_.truth("tether.mirror"), true);
    EXPECT_EQ(prefs_.text("tether.hdmi"), "card-1");
    EXPECT_EQ(prefs_.integer("tether.sequence"), 1);

    // A second object shares nothing with settings_ but the store, so what it reports must have
    // been written there.
    TetherSettings reread;
    reread.load(prefs_);
    EXPECT_EQ(reread.format(), TetherFormat::rawAndJpeg);
    EXPECT_EQ(reread.preview(), TetherPreview::stay);
    EXPECT_EQ(reread.nextEffect(), TetherNextEffect::look);
    EXPECT_EQ(reread.naming(), TetherNaming::customAndFile);
    EXPECT_EQ(reread.customName(), "Wedding");
    EXPECT_EQ(reread.autoFrame(), FrameStyle::yearbookSquare);
    EXPECT_TRUE(reread.mirror());
    EXPECT_EQ(reread.hdmiInput(), "card-1");

    // reread still holds yearbookSquare, so this shows that a cleared frame replaces an old value
    // on load.
    settings_.setAutoFrame(std::nullopt);
    EXPECT_EQ(prefs_.text("tether.autoFrame"), "");
    reread.load(prefs_);
    EXPECT_EQ(reread.autoFrame(), std::nullopt);
}

TEST_F(TetherSettingsTest, UnknownStoredNamesKeepTheCurrentValues)
{
    prefs_.setText("tether.naming", "sequence");
    prefs_.setText("tether.format", "raw");
    prefs_.setText("tether.autoFrame", "passport");
    prefs_.setInteger("tether.countdown", 99); // taken as stored
    prefs_.setText("tether.mirror", "true");   // not a truth value
    settings_.load(prefs_);
    // Nothing was loaded earlier, so the values kept are the defaults.
    EXPECT_EQ(settings_.naming(), TetherNaming::original);
    EXPECT_EQ(settings_.format(), TetherFormat::jpeg);
    EXPECT_EQ(settings_.autoFrame(), std::nullopt);
    // The limit of 30 belongs to setCountdown(); load() does not apply it.
    EXPECT_EQ(settings_.countdown(), 99);
    EXPECT_FALSE(settings_.mirror());
    EXPECT_EQ(settings_.hdmiInput(), "auto");
}

TEST(TetherChoices, NamesAndLabels)
{
    // The language is shared by the whole process, so it is reset here and again at the end, or
    // later tests would see English labels.
    l10n::Language::instance().resetForTesting(); // Vietnamese until a choice is stored
    EXPECT_EQ(tetherNamingName(TetherNaming::customSequence), "customSequence");
    EXPECT_EQ(tetherNextEffectFromName(u"syncPrevious"), TetherNextEffect::syncPrevious);
    // Stored names are matched with their case: "stay" is known, "Stay" is not.
    EXPECT_EQ(tetherPreviewFromName(u"Stay"), std::nullopt);
    EXPECT_EQ(tetherNamingLabel(TetherNaming::customSequence), QString::fromUtf8("Tên tự đặt + số thứ tự"));
    EXPECT_EQ(frameStyleFromName(u"id4x6"), FrameStyle::id4x6);
    EXPECT_EQ(frameStyleText(FrameStyle::yearbookSquare), "FrameStyle.yearbookSquare");
    EXPECT_EQ(frameStyleLabel(FrameStyle::id3x4), QString::fromUtf8("Ảnh thẻ 3×4"));
    l10n::Language::instance().set(l10n::AppLanguage::en);
    EXPECT_EQ(tetherFormatLabel(TetherFormat::rawAndJpeg), "RAW and JPEG");
    EXPECT_EQ(frameStyleLabel(FrameStyle::id3x4), QString::fromUtf8("ID photo 3×4"));
    l10n::Language::instance().resetForTesting();
}
