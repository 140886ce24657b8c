// The preset store: built-in and user presets, the automatic look, and what it keeps in
// preferences.
#include "presets/preset_store.h"

#include "l10n/tr.h"
#include "store_fixture.h"
#include "support/event_loop.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace lumivare {
namespace {

using testing::await;

// Unlike the other store fixtures, this one does not load in SetUp, because some tests must act on
// the store or write preferences before the load.
class PresetStoreTest : public testing::StoreFixture {
protected:
    PresetStore store_{looksFolder()};
};

QStringList idsOf(const QList<Preset> &presets)
{
    QStringList ids;
    for (const Preset &p : presets)
        ids << p.id();
    return ids;
}

TEST_F(PresetStoreTest, BuiltInsComeInOrderWithTheirCategories)
{
    await(store_.load(prefs()));
    EXPECT_EQ(idsOf(store_.all()), (QStringList{"natural-clean", "natural-crisp", "portrait-warm", "portrait-soft",
                                                "bright-airy", "bright-pastel", "film-warm", "film-classic-chrome",
                                                "moody-teal", "moody-dark", "bw-classic", "bw-dramatic", "booth-korean",
                                                "booth-peach", "booth-cool", "film-vintage", "booth-flash"}));
    using C = PresetCategory;
    // The five presets at the end of the list reuse earlier categories and add none. The category
    // for user presets is absent as long as there are none.
    EXPECT_EQ(store_.categories(), (QList<C>{C::natural, C::portrait, C::bright, C::film, C::moody, C::bw}));
    const QList<C> expected = {C::natural,  C::natural, C::portrait, C::portrait, C::bright, C::bright,
                               C::film,     C::film,    C::moody,    C::moody,    C::bw,     C::bw,
                               C::portrait, C::bright,  C::bright,   C::film,     C::natural};
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(store_.all()[i].category(), expected[i]) << i;

    // Index 8 is moody-teal in the order checked above.
    const Preset &teal = Preset::builtIns()[8];
    EXPECT_EQ(teal.storedName(), "Teal & Orange");
    EXPECT_TRUE(teal.adjustments().lut.isEmpty());
    EXPECT_EQ(teal.adjustments().hslFor(HslBand::blue), (HslAdjust{-15, 0.2, -0.2}));
    EXPECT_EQ(teal.adjustments().contrast, 0.3);
    EXPECT_EQ(presetCategoryText(C::bw), "PresetCategory.bw");

    // Built-in names are shown in the app language (Vietnamese here); a user's as typed.
    EXPECT_EQ(teal.name(), l10n::tr("Teal & Orange"));
    EXPECT_NE(teal.name(), "Teal & Orange");
    // The text equals a built-in name that has a translation, yet a created preset must show it
    // unchanged.
    EXPECT_EQ(store_.create("Teal & Orange", {}).name(), "Teal & Orange");
    EXPECT_EQ(store_.categories().first(), C::mine);
}

TEST_F(PresetStoreTest, AutomaticLook)
{
    await(store_.load(prefs()));
    const Preset mine = store_.create("Mine", Adjustments{.exposure = 0.8, .grain = 0.4});
    EXPECT_TRUE(mine.id().startsWith("mine-"));
    EXPECT_FALSE(store_.autoAdjustments()); // off at first

    store_.setAuto(true, 0.5, mine.id());
    ASSERT_TRUE(store_.autoAdjustments());
    // Intensity scales each value: 0.8 x 0.5 = 0.4 exposure and 0.4 x 0.5 = 0.2 grain.
    EXPECT_EQ(*store_.autoAdjustments(), (Adjustments{.exposure = 0.4, .grain = 0.2}));

    // Turning it off keeps the look and intensity for the next time it is turned on.
    store_.setAuto(false);
    EXPECT_FALSE(store_.autoAdjustments());
    // Arguments left out mean "keep the current value", which is why the look and the 0.5 are
    // still there afterwards.
    store_.setAuto(true);
    EXPECT_EQ(store_.autoLookId(), mine.id());
    EXPECT_EQ(store_.autoIntensity(), 0.5);

    store_.setAuto(true, std::nullopt, QString("no-such-look"));
    // An id that matches no preset gives no adjustments, although the automatic look was just
    // switched on.
    EXPECT_FALSE(store_.autoAdjustments());

    // Removing the automatic look, even a built-in one that cannot be removed, turns it off.
    store_.setAuto(true, std::nullopt, QString("moody-dark"));
    store_.remove("moody-dark");
    // The one preset left is "Mine": removing a built-in id touches the automatic look but not the
    // user's list.
    EXPECT_EQ(store_.userLooks().size(), 1);
    EXPECT_FALSE(store_.autoLookId());
    EXPECT_FALSE(store_.autoEnabled());
    store_.remove(mine.id());
    EXPECT_TRUE(store_.userLooks().isEmpty());
}

TEST_F(PresetStoreTest, KeepsItsStateInPreferences)
{
    // Nothing is written before load.
    store_.create("Early", {});
    EXPECT_FALSE(prefs().contains("presets.mine"));

    // Written as raw text so that the test controls what load finds: a user preset with the id of
    // a built-in, a category other than mine, and a list of fields.
    prefs().setText("presets.mine",
                    R"([{"id":"natural-clean","name":"Kodak Warm","category":"film","adjustments":{"contrast":0.5},)"
                    R"("fields":["contrast"]}])");
    const auto changes = countChanges(store_);
    await(store_.load(prefs()));
    EXPECT_EQ(*changes, 1);
    // Size 1 also shows that load replaces the list in memory, since "Early" is gone.
    ASSERT_EQ(store_.userLooks().size(), 1);
    const Preset stored = store_.userLooks()[0];
    // A user preset wins over the built-in of the same id; its category and fields are kept.
    EXPECT_EQ(store_.byId("natural-clean")->storedName(), "Kodak Warm");
    EXPECT_EQ(stored.category(), PresetCategory::film);
    EXPECT_EQ(stored.name(), l10n::tr("Kodak Warm"));
    EXPECT_NE(stored.name(), "Kodak Warm");
    EXPECT_EQ(stored.fields(), QStringList{"contrast"});
    EXPECT_EQ(store_.categories().first(), PresetCategory::mine);

    const Preset added = store_.create("Added", Adjustments{.vibrance = 0.25});
    store_.setAuto(true, 0.75, added.id());
    // One signal from load, one from create and one from setAuto.
    EXPECT_EQ(*changes, 3);

    PresetStore reloaded(looksFolder());
    // reopenPreferences destroys the Preferences object that store_ was loaded with, so from here
    // on the test works with reloaded alone. Reading through a new object proves that the state
    // reached the file.
    await(reloaded.load(reopenPreferences()));
    EXPECT_EQ(reloaded.userLooks(), (QList<Preset>{stored, added}));
    EXPECT_EQ(reloaded.autoLookId(), added.id());
    EXPECT_EQ(reloaded.autoIntensity(), 0.75);
    EXPECT_TRUE(reloaded.autoEnabled());

    // The first element is written as the exchange form orders its keys.
    const QString text = prefs().text("presets.mine", "");
    // The raw text is compared because a parsed QJsonObject sorts its keys and would hide the
    // order they were written in.
    EXPECT_TRUE(text.startsWith(R"([{"id":"natural-clean","name":"Kodak Warm","category":"film","adjustments":{)"))
        << text.toStdString();

    reloaded.remove(added.id());
    // The key itself has to go, not just its value, or a later load would find the id of a removed
    // preset.
    EXPECT_FALSE(prefs().contains("autoApply.look"));
}

TEST_F(PresetStoreTest, AnUnreadableStoredListNeverStopsLoading)
{
    // The stored text and how many presets survive it. In the last case one entry is good; the
    // others have a numeric id, no adjustments, a text where a number belongs, or are no object at
    // all, and each is dropped on its own.
    const struct {
        const char *stored;
        int kept;
    } cases[] = {
        {"not json", 0},
        {R"({"id":"a"})", 0},
        {R"([{"id":"good","name":"Good","adjustments":{"exposure":0.5}},)"
         R"({"id":5,"name":"Bad","adjustments":{}},{"id":"b","name":"Bad"},)"
         R"({"id":"c","name":"Bad","adjustments":{"exposure":"high"}},7])",
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // The cases share one preference file, so the copy kept by the previous case has to be
        // cleared first.
        prefs().remove("presets.mine.bad");
        prefs().setText("presets.mine", c.stored);
        prefs().setText("autoApply.intensity", "strong"); // of the wrong type: the default stands
        PresetStore store(looksFolder());
        await(store.load(prefs()));
        // Must stop the test on a mismatch, because the first element is read next.
        ASSERT_EQ(store.userLooks().size(), c.kept);
        if (c.kept) {
            EXPECT_EQ(store.userLooks()[0].adjustments(), Adjustments{.exposure = 0.5});
        }
        EXPECT_EQ(store.autoIntensity(), 1);
        // Loading alone writes no copy; that waits until a save is about to overwrite the list.
        EXPECT_FALSE(prefs().contains("presets.mine.bad"));

        // The first save keeps what it replaces.
        store.create("New", {});
        EXPECT_EQ(prefs().text("presets.mine.bad", ""), c.stored);
        const QJsonDocument saved = QJsonDocument::fromJson(prefs().text("presets.mine", "").toUtf8());
        // The entries that could be read plus the new one: 1, 1 and 2 for the three cases.
        EXPECT_EQ(saved.array().size(), c.kept + 1);
        store.create("Newer", {});
        // A second save must leave the copy alone. Otherwise it would be replaced by the already
        // reduced list, and the user's original text would be lost.
        EXPECT_EQ(prefs().text("presets.mine.bad", ""), c.stored);
    }
}

} // namespace
} // namespace lumivare
