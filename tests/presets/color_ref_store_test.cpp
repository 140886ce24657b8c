// Colour references: the built-in list and the user's own in preferences.
#include "presets/color_ref_store.h"

#include "l10n/tr.h"
#include "store_fixture.h"
#include "support/event_loop.h"

namespace lumivare {
namespace {

using testing::await;

class ColorRefStoreTest : public testing::StoreFixture {
protected:
    // Starts without having loaded anything; a test that needs stored references calls load
    // itself.
    ColorRefStore store_;
};

TEST_F(ColorRefStoreTest, BuiltInReferences)
{
    const QList<ColorRef> &refs = ColorRef::builtIn();
    ASSERT_EQ(refs.size(), 24);
    EXPECT_EQ(refs.first().id(), "sys-amber");
    EXPECT_EQ(refs.last().id(), "sys-cozy");
    EXPECT_EQ(refs[20].storedName(), "Café");
    EXPECT_EQ(refs[11].stats().toList(), (QList<double>{42, 22, -2, 8, -22, 14}));
    ColorRefCategory previous = ColorRefCategory::hot;
    for (int i = 0; i < refs.size(); ++i) {
        // Stops the test when a category is missing, because the lines below dereference it.
        ASSERT_TRUE(refs[i].category());
        // With 24 references this gives categories 0 to 7; index 20, for example, belongs to
        // category 6.
        EXPECT_EQ(int(*refs[i].category()), i / 3) << i; // three per category, in category order
        EXPECT_GE(*refs[i].category(), previous);
        previous = *refs[i].category();
    }
    EXPECT_EQ(colorRefCategoryText(ColorRefCategory::pet), "ColorRefCategory.pet");

    // Built-in names in the app language (Vietnamese here); a user's name as typed.
    const ColorRef &golden = refs[14];
    EXPECT_EQ(golden.storedName(), "Golden Hour");
    EXPECT_EQ(golden.name(), l10n::tr("Golden Hour"));
    // Makes the check above meaningful: without a translation tr() would return the English text
    // and both sides would agree anyway.
    EXPECT_NE(golden.name(), "Golden Hour");
    // The same words under a user's id are not looked up for translation.
    EXPECT_EQ(ColorRef("mine-1", "Golden Hour", golden.stats()).name(), "Golden Hour");
}

TEST_F(ColorRefStoreTest, KeepsTheUsersReferences)
{
    const auto changes = countChanges(store_);
    await(store_.load(prefs()));
    EXPECT_TRUE(store_.references().isEmpty());
    EXPECT_EQ(*changes, 1);

    const LabStats stats = {60, 20, 5, 8, 10.25, 12};
    const ColorRef first = store_.add("Beach", stats);
    // The same name a second time is allowed and makes a second entry; only the id tells the two
    // apart.
    const ColorRef second = store_.add("Beach", {1, 2, 3, 4, 5, 6});
    EXPECT_NE(first.id(), second.id());
    EXPECT_TRUE(first.id().startsWith("mine-"));
    EXPECT_FALSE(first.category());
    store_.remove("no-such-id");
    // One for the load, one for each add, and one for the remove, which announces a change even
    // though no entry has that id.
    EXPECT_EQ(*changes, 4);

    ColorRefStore reloaded;
    // There is no explicit save in this test, so add must have written the list by itself for the
    // second store to find it.
    await(reloaded.load(reopenPreferences()));
    EXPECT_EQ(reloaded.references(), (QList<ColorRef>{first, second}));
    EXPECT_FALSE(prefs().text("colorRefs.mine", "").contains("category"));

    reloaded.remove(first.id());
    EXPECT_EQ(reloaded.references(), QList<ColorRef>{second});
}

TEST_F(ColorRefStoreTest, StoredIntegersReadAsReals)
{
    // The numbers are written without a decimal point, as a JSON writer may do with whole values.
    prefs().setText("colorRefs.mine", R"([{"id":"mine-7","name":"Pool","stats":[60,20,5,8,10,12]}])");
    await(store_.load(prefs()));
    ASSERT_EQ(store_.references().size(), 1);
    EXPECT_EQ(store_.references()[0].stats().toList(), (QList<double>{60.0, 20.0, 5.0, 8.0, 10.0, 12.0}));
    EXPECT_EQ(store_.references()[0].name(), "Pool");
}

TEST_F(ColorRefStoreTest, AnUnreadableStoredListNeverStopsLoading)
{
    // Each case gives the stored text and how many references survive: broken JSON and a bare text
    // give none, while a list loses only its bad entries. In the third, only "Good" has an id, a
    // name and six numbers.
    const struct {
        const char *stored;
        int kept;
    } cases[] = {
        {"[{", 0},
        {R"("a text")", 0},
        {R"([{"id":"mine-1","name":"Good","stats":[1,2,3,4,5,6]},{"id":"mine-2","name":"Bad","stats":[1,null]},)"
         R"({"id":"mine-3","stats":[1]},"x"])",
         1},
        // Statistics are six numbers: a reference with five is left out, not matched half-way.
        {R"([{"id":"mine-4","name":"Five","stats":[1,2,3,4,5]}])", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // All cases share one set of preferences, so the copy made by the previous case has to go
        // before the check that loading makes none.
        prefs().remove("colorRefs.mine.bad");
        prefs().setText("colorRefs.mine", c.stored);
        ColorRefStore store;
        const auto changes = countChanges(store);
        await(store.load(prefs()));
        EXPECT_EQ(*changes, 1);
        EXPECT_EQ(store.references().size(), c.kept);
        EXPECT_FALSE(prefs().contains("colorRefs.mine.bad"));
        // Loading leaves the stored text alone. The first change would overwrite it, so at that
        // point the original goes unchanged under the .bad key, even when some of its entries were
        // read.
        store.add("New", {1, 2, 3, 4, 5, 6});
        EXPECT_EQ(prefs().text("colorRefs.mine.bad", ""), c.stored);
    }
}

} // namespace
} // namespace lumivare
