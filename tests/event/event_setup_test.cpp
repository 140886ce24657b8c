/*
 * Checks how an event's setup is read from JSON, written and copied, and how its frames are named,
 * coded, searched and ordered. Most checks compare frames by the key of a FrameChoice: "builtin:"
 * with the style's id and, if fixed, its layout, or "studio:" with the id of a slot frame.
 * RecentFrames stores the same keys in the preferences, and FrameChoice::byRecent sorts by them.
 * Names depend on the application's language, which is shared by the whole process, so the frame
 * choice tests set it first and reset it afterwards.
 */
#include "base/json_read.h"
#include "base/json_text.h"
#include "base/preferences.h"
#include "event/event_setup.h"
#include "event/fold_marks.h"
#include "event/frame_choice.h"
#include "event/recent_frames.h"
#include "l10n/language.h"

#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumivare {
namespace {

// Text that is not a JSON object gives an empty object here, not an error, so a slip in a test's
// literal shows up as a setup full of defaults.
QJsonObject parsed(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// The slots are 300 high and start 400 apart, so they never overlap. Up to four fit the height of
// 1800: the fourth runs from 1210 to 1510, a fifth would end at 1910.
SlotFrame slotFrame(const QString &id, const QString &name, int slotCount, const QString &category = {})
{
    SlotFrame frame;
    frame.id = id;
    frame.name = name;
    frame.category = category;
    frame.width = 1200;
    frame.height = 1800;
    for (int index = 0; index < slotCount; ++index)
        frame.slotRects.append(QRectF(10, 10 + 400 * index, 300, 300));
    return frame;
}

// The id has to be that of a built-in style, because the result of byId is dereferenced without a
// check.
FrameChoice style(const char *id, std::optional<StripLayout> layout = std::nullopt)
{
    return FrameChoice::ofStyle(*byId(QString::fromLatin1(id)), layout);
}

TEST(EventSetupJson, ReadsTolerantlyAndKeepsDefaults)
{
    struct Case {
        const char *what;
        QByteArray json;
        QStringList choiceKeys;
        std::optional<qint64> printLimit;
        quint32 textColor;
    };
    // Unknown values are passed over one by one. In the third case "nope" and the bare 7 give no
    // choice, "tet" stays but loses its layout "huge", and "birthday" keeps pair4x6. Fractions are
    // cut off, not rounded: 3.7 becomes 3, and 4278190335.9 becomes 4278190335, which is
    // 0xFF0000FF.
    const Case cases[] = {
        {"no frames: the current frame alone", R"({"frame": "wedding"})", {"builtin:wedding"}, {}, 0xFF1A1A1A},
        {"unknown frame id: clean white",
         R"({"frame": "nope", "printLimit": null})",
         {"builtin:clean_white"},
         {},
         0xFF1A1A1A},
        {"unknown builtIn skipped, unknown layout dropped",
         R"({"frames": [{"builtIn": "nope"}, {"builtIn": "tet", "layout": "huge"}, 7, {"builtIn": "birthday", "layout": "pair4x6"}],
             "printLimit": 3.7, "textColor": 4278190335.9})",
         {"builtin:tet", "builtin:birthday:pair4x6"},
         3,
         0xFF0000FF},
        {"a slot choice wins over builtIn in the same element",
         R"({"frames": [{"slot": {"id": "9", "name": "Garden", "width": 10, "height": 10, "slots": []}, "builtIn": "tet"}]})",
         {"studio:9"},
         {},
         0xFF1A1A1A},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const EventSetup setup = EventSetup::fromJson(parsed(c.json));
        QStringList keys;
        // Comparing the list of keys checks the order of the choices and their layouts as well as
        // which ones were kept.
        for (const FrameChoice &choice : setup.choices())
            keys.append(choice.key());
        EXPECT_EQ(keys, c.choiceKeys);
        EXPECT_EQ(setup.printLimit, c.printLimit);
        EXPECT_EQ(setup.textColor, c.textColor);
    }
}

TEST(EventSetupJson, WrongTypesAreErrorsAndNonNumberBeautyIsDropped)
{
    // An unknown id falls back to a default, but a value of the wrong JSON type throws, even where
    // it could be converted, such as the text "3" for a number.
    EXPECT_THROW(EventSetup::fromJson(parsed(R"({"caption": 5})")), json::TypeError);
    EXPECT_THROW(EventSetup::fromJson(parsed(R"({"printLimit": "3"})")), json::TypeError);
    EXPECT_THROW(EventSetup::fromJson(parsed(R"({"textTop": 1})")), json::TypeError);
    // Beauty is the exception: an entry that is not a number is dropped by itself and the others
    // stay.
    const EventSetup setup =
        EventSetup::fromJson(parsed(R"({"beauty": {"skinSmooth": 0.4, "eyeBrighten": "a lot", "teethWhiten": null}})"));
    EXPECT_EQ(setup.beauty, (QMap<QString, double>{{"skinSmooth", 0.4}}));
}

TEST(EventSetupJson, WritesAllKeysInOrderAndReadsBack)
{
    EventSetup setup;
    setup.frames = {style("tet"), style("wedding", StripLayout::pair4x6)};
    setup.caption = QStringLiteral("An & Bình");
    setup.beauty = {{QStringLiteral("skinSmooth"), 0.5}};
    // The text is compared, not a QJsonObject, because that would sort the keys and hide their
    // order. The color 4279900698 is the default 0xFF1A1A1A, and whole doubles keep their ".0".
    // "frame" stays at clean_white although "frames" holds two choices.
    EXPECT_EQ(json::write(setup.toJson()),
              R"({"frame":"clean_white","slotFrame":null,"frames":[{"builtIn":"tet","layout":null},)"
              R"({"builtIn":"wedding","layout":"pair4x6"}],"printLimit":null,"caption":"An & Bình","textTop":false,)"
              R"("textColor":4279900698,"textSize":1.0,"lookId":"","lookStrength":1.0,"exposure":0.0,"contrast":0.0,)"
              R"("beauty":{"skinSmooth":0.5}})");

    setup.slotFrame = slotFrame(QStringLiteral("4"), QStringLiteral("Hoa"), 2);
    setup.printLimit = 12;
    const EventSetup back = EventSetup::fromJson(parsed(json::write(setup.toJson())));
    EXPECT_EQ(json::write(back.toJson()), json::write(setup.toJson()));
    // The slot frame comes before both the single frame and the first entry of the list.
    EXPECT_EQ(back.current().key(), "studio:4");
}

TEST(EventSetup, CopyCaptionAndStyle)
{
    EventSetup setup;
    setup.slotFrame = slotFrame(QStringLiteral("4"), QStringLiteral("Hoa"), 2);
    setup.caption = QStringLiteral("   ");
    // A caption of blanks only prints no text, yet it is stored unchanged.
    EXPECT_FALSE(setup.frameText());
    EXPECT_EQ(setup.toJson().find(u"caption")->as<QString>(), "   ");

    KioskStyle look;
    look.lookId = QStringLiteral("warm");
    look.strength = 0.6;
    // Fields left out of the argument keep their value, so a new style does not touch the frame.
    const EventSetup styled = setup._copy({.style = look});
    EXPECT_EQ(styled.current().key(), "studio:4") << "no frame given: the slot frame stays";
    EXPECT_EQ(styled.style(), look);

    // A built-in frame replaces the slot frame; if that stayed, it would still be the current one.
    const EventSetup reframed = styled._copy({.frame = *byId(QStringLiteral("halloween"))});
    EXPECT_FALSE(reframed.slotFrame);
    EXPECT_EQ(reframed.current().key(), "builtin:halloween");
    EXPECT_EQ(reframed.style(), look);

    setup.caption = QStringLiteral(" Happy ");
    setup.textTop = true;
    // The blanks around a caption with text are kept: only the test for an empty caption ignores
    // them.
    EXPECT_EQ(setup.frameText(), (FrameText{QStringLiteral(" Happy "), true, 0xFF1A1A1A, 1.0}));
}

// Names and codes are checked in English; one case switches to Vietnamese on purpose.
class FrameChoiceTest : public ::testing::Test {
protected:
    // Runs before each test body, and the destructor's reset keeps a switch of language from
    // reaching later tests in the same process.
    FrameChoiceTest() { l10n::Language::instance().set(l10n::AppLanguage::en); }
    ~FrameChoiceTest() override { l10n::Language::instance().resetForTesting(); }
};

TEST_F(FrameChoiceTest, CodesOfNames)
{
    // A code takes the first letter of each word, without marks and in upper case, and then the
    // digits. "Tết 2027 mừng 3x" gives T and M, then 2027 and 3; the x is not a first letter. A
    // name without letters or digits gives K.
    const struct {
        QString name;
        QString code;
    } cases[] = {
        {QStringLiteral("Wedding · 2 photos"), QStringLiteral("WP2")},
        {QStringLiteral("Đám cưới Hoa"), QStringLiteral("DCH")},
        {QStringLiteral("Tết 2027 mừng 3x"), QStringLiteral("TM20273")},
        {QStringLiteral("ắ ‒ ộ!"), QStringLiteral("AO")},
        {QStringLiteral("́ · ‒ !"), QStringLiteral("K")},
        {QString(), QStringLiteral("K")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FrameChoice::codeOf(c.name), c.code) << c.name.toStdString();

    // Two names here give B. The first in the list keeps it and the next gets "B-2", so the codes
    // depend on the order of the list.
    const QList<FrameChoice> choices = {FrameChoice::ofSlot(slotFrame("1", "Birthday", 1)), style("birthday"),
                                        FrameChoice::ofSlot(slotFrame("2", "Bright Day", 1))};
    const QMap<QString, QString> codes = FrameChoice::codes(choices);
    EXPECT_EQ(codes.value("studio:1"), "B");
    EXPECT_EQ(codes.value("builtin:birthday"), "B-2");
    EXPECT_EQ(codes.value("studio:2"), "BD");
}

TEST_F(FrameChoiceTest, SearchFoldsMarksAndCodesIgnoreBlanks)
{
    // Vietnamese marks are removed, đ included, but ñ is only put in lower case and keeps its
    // tilde.
    EXPECT_EQ(foldMarks(QStringLiteral("ĐÁM Cưới ỹ Ñ")), QStringLiteral("dam cuoi y ñ"));
    const FrameChoice garden = FrameChoice::ofSlot(slotFrame("1", "Vuon hoa xuan", 2, "wedding"));
    // A blank query matches everything. "v h x" matches because it equals the code once its blanks
    // are gone, and "wedd" is found in the category. "xuân đẹp" fails although "xuan" is in the
    // name, since the query has to be found as a whole.
    const struct {
        QString query;
        QString code;
        bool matches;
    } cases[] = {
        {QStringLiteral("  "), QStringLiteral("VHX"), true},
        {QStringLiteral("Vườn Hoa"), QStringLiteral("VHX"), true},
        {QStringLiteral("v h x"), QStringLiteral("VHX"), true},
        {QStringLiteral("v h"), QStringLiteral("ZZ"), false},
        {QStringLiteral("wedd"), QStringLiteral("VHX"), true},
        {QStringLiteral("xuân đẹp"), QStringLiteral("VHX"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(garden.matches(c.query, c.code), c.matches) << c.query.toStdString();

    // From here the built-in style has its Vietnamese name, and both the search and the code
    // follow it.
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    const FrameChoice wedding = style("wedding");
    EXPECT_TRUE(wedding.matches(QStringLiteral("dam cuoi"), QStringLiteral("DC")));
    EXPECT_EQ(FrameChoice::codeOf(wedding.name()), "DC");
}

TEST_F(FrameChoiceTest, KeysNamesCountsAndOrder)
{
    const FrameChoice wedding = style("wedding").inLayout(StripLayout::pair4x6);
    EXPECT_EQ(wedding.key(), "builtin:wedding:pair4x6");
    EXPECT_EQ(wedding.name(), "Wedding · 2 photos");
    EXPECT_EQ(wedding.photoCounts(builtInPhotoCounts()), QSet<int>{2});
    // Without a fixed layout a style can take any of the built-in photo counts; a slot frame has
    // just the number of its slots.
    EXPECT_EQ(style("tet").photoCounts(builtInPhotoCounts()), (QSet<int>{1, 2, 3, 4}));
    const SlotFrame three = slotFrame("3", "Three", 3);
    const FrameChoice slot = FrameChoice::ofSlot(three);
    EXPECT_EQ(slot.photoCounts(builtInPhotoCounts()), QSet<int>{3});
    // The slots already fix the arrangement, so asking for a layout leaves the choice as it was.
    EXPECT_EQ(slot.inLayout(StripLayout::grid4x6).key(), "studio:3");

    const QList<FrameChoice> all = FrameChoice::all({three}, {});
    ASSERT_EQ(all.size(), 11);
    EXPECT_EQ(all[1].key(), "builtin:film_black");
    // Recent keys go first in their own order, and "gone" is skipped without leaving a gap. With
    // tet and studio:3 moved ahead, film_black goes from second place to third and the size stays
    // 11.
    const QList<FrameChoice> ordered =
        FrameChoice::byRecent(all, {QStringLiteral("builtin:tet"), QStringLiteral("gone"), QStringLiteral("studio:3")});
    EXPECT_EQ(ordered.size(), 11);
    EXPECT_EQ(ordered[0].key(), "builtin:tet");
    EXPECT_EQ(ordered[1].key(), "studio:3");
    EXPECT_EQ(ordered[2].key(), "builtin:film_black");
}

TEST(RecentFrames, UsedMovesToFrontAndKeepsTwenty)
{
    QTemporaryDir folder;
    Preferences preferences(folder.filePath(QStringLiteral("prefs.json")));
    RecentFrames recent(preferences);
    EXPECT_TRUE(recent.load().isEmpty());
    for (const char *key : {"c", "b", "a"})
        recent.used(QString::fromLatin1(key));
    // After c, b and a the list reads a, b, c. Using c again moves it to the front and adds no
    // second entry.
    EXPECT_EQ(recent.used(QStringLiteral("c")), (QStringList{"c", "a", "b"}));
    for (int n = 0; n < 20; ++n)
        recent.used(QString::number(n));
    // A new object reads the list from the preferences. The twenty numbers have pushed out a, b
    // and c, and the latest, 19, is in front.
    const QStringList keys = RecentFrames(preferences).load();
    ASSERT_EQ(keys.size(), 20);
    EXPECT_EQ(keys.front(), "19");
    EXPECT_EQ(keys.back(), "0");
}

} // namespace
} // namespace lumivare
