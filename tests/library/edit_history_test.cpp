// The edit history of a photo, looks and sync.
#include "l10n/tr.h"
#include "library_fixture.h"
#include "presets/preset.h"

using namespace lumivare;
using std::chrono::milliseconds;

namespace {

class EditHistoryTest : public LibraryFixture {
protected:
    // A new photo as the editor shows it: its history is made before the first edit.
    PhotoPtr shown(const QString &path, const Library::AddOptions &options = {})
    {
        const PhotoPtr photo = library_.add(path, options);
        // The result is dropped on purpose: asking is what makes the history.
        library_.canUndo(*photo);
        return photo;
    }
    QStringList labels(const Photo &photo)
    {
        QStringList result;
        for (const HistoryEntry &entry : library_.historyOf(photo))
            result.append(entry.label);
        return result;
    }
    void edit(Photo &photo, double exposure, const QString &label = "Exposure")
    {
        // copyWith() changes the exposure alone. The label matters too, since quick edits with the
        // same label merge into one entry.
        library_.setAdjustments(photo, photo.adjustments.copyWith({.exposure = exposure}), label);
    }
};

TEST_F(EditHistoryTest, AnUneditedPhotoStartsWithTheOriginalAlone)
{
    const PhotoPtr p = library_.add("/p/a.jpg");
    EXPECT_EQ(labels(*p), QStringList{l10n::tr("Original")});
    EXPECT_FALSE(library_.canUndo(*p));
    EXPECT_FALSE(library_.canRedo(*p));
}

TEST_F(EditHistoryTest, AHistoryMadeByTheFirstEditStartsFromTheStateBeforeIt)
{
    const PhotoPtr p = library_.add("/p/a.jpg");
    library_.setAdjustments(*p, Adjustments{.exposure = 0.2}, "Exposure");
    EXPECT_EQ(labels(*p), QStringList({l10n::tr("Original"), "Exposure"}));
    library_.undo(*p);
    EXPECT_EQ(p->adjustments, Adjustments::defaults());
}

// A photo whose saved edits the editor never showed: the first change of each kind, then one undo.
TEST_F(EditHistoryTest, OneUndoAfterTheFirstChangeGivesTheSavedEditsBack)
{
    const Adjustments saved{.exposure = 0.5, .contrast = 0.25};
    const std::vector<std::pair<const char *, std::function<void(Library &, Photo &)>>> changes = {
        {"setAdjustments",
         [](Library &l, Photo &p) { l.setAdjustments(p, p.adjustments.copyWith({.exposure = -1}), "Exposure"); }},
        {"applyLook", [](Library &l, Photo &p) { l.applyLook(p, std::nullopt, 1.0); }},
        {"syncEffects",
         [](Library &l, Photo &p) {
             // Added without being selected, so the photo under test is not displaced by its
             // source.
             const PhotoPtr source =
                 l.add("/p/source.jpg", {.adjustments = Adjustments{.exposure = -2}, .select = false});
             l.toggleChecked(source->path);
             l.toggleChecked(p.path);
             l.syncEffects(*source);
             // Both marks are taken off again, so the library is left with the checks it had
             // before.
             l.toggleChecked(source->path);
             l.toggleChecked(p.path);
         }},
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        // The name gives each change a photo of its own, such as /p/applyLook.jpg, whose history
        // nobody has asked for yet.
        const PhotoPtr p = library_.add(QStringLiteral("/p/%1.jpg").arg(name), {.adjustments = saved});
        change(library_, *p);
        // If the change did nothing, the undo check below would prove nothing.
        ASSERT_NE(p->adjustments, saved);
        // The saved edits must sit right below the current entry, or one undo would skip past
        // them.
        EXPECT_EQ(library_.historyOf(*p).at(library_.historyIndexOf(*p) - 1).adjustments, saved);
        library_.undo(*p);
        EXPECT_EQ(p->adjustments, saved);
    }
}

TEST_F(EditHistoryTest, SavedEditsStartAsLastSavedAboveTheFraming)
{
    const Adjustments saved{.exposure = 1,
                            .crop = CropRatio::r4x5,
                            .frame = {0.1, 0.1, 0.8, 0.8},
                            .rotation = 1,
                            .flipHorizontal = true,
                            .angle = 3};
    const PhotoPtr p = library_.add("/p/a.jpg", {.adjustments = saved});
    EXPECT_EQ(labels(*p), QStringList({l10n::tr("Original"), l10n::tr("Last saved")}));
    EXPECT_EQ(library_.historyIndexOf(*p), 1);

    library_.undo(*p);
    // The first entry is not simply the defaults: the frame and the flip stay, while exposure,
    // crop ratio, rotation and angle go back.
    EXPECT_EQ(p->adjustments, (Adjustments{.frame = {0.1, 0.1, 0.8, 0.8}, .flipHorizontal = true}));
    EXPECT_FALSE(library_.canUndo(*p));
    library_.redo(*p);
    EXPECT_EQ(p->adjustments, saved);
    EXPECT_FALSE(library_.canRedo(*p));
}

TEST_F(EditHistoryTest, RepeatsWithinOneAndAHalfSecondsMerge)
{
    const PhotoPtr p = shown("/p/a.jpg");
    // The edits come at 0, 1400 and 2800 ms. The third is well over 1.5 s after the first but only
    // 1.4 s after the second, so all three share one entry with the last value, 0.3.
    for (int step = 1; step <= 3; ++step) {
        edit(*p, 0.1 * step);
        clock_.advance(milliseconds(1400)); // each repeat renews the window
    }
    EXPECT_EQ(labels(*p), QStringList({l10n::tr("Original"), "Exposure"}));
    EXPECT_DOUBLE_EQ(library_.historyOf(*p).last().adjustments.exposure, 0.3);

    clock_.advance(milliseconds(100)); // 1.5 s after the last step: no longer a repeat
    edit(*p, 0.4);
    // No time has passed and the exposure is the same 0.4, yet the new label alone is enough for
    // an entry of its own.
    edit(*p, 0.4, "Contrast");
    EXPECT_EQ(labels(*p), QStringList({l10n::tr("Original"), "Exposure", "Exposure", "Contrast"}));
}

TEST_F(EditHistoryTest, ANewStepAfterUndoDropsTheUndoneSteps)
{
    const PhotoPtr p = shown("/p/a.jpg");
    // The clock stands still here, so the different labels are what keeps these edits from
    // merging.
    edit(*p, 0.1, "One");
    edit(*p, 0.2, "Two");
    edit(*p, 0.3, "Three");
    library_.undo(*p);
    library_.undo(*p);
    EXPECT_DOUBLE_EQ(p->adjustments.exposure, 0.1);
    EXPECT_TRUE(library_.canRedo(*p));

    // The position is at "One" after two undos, so "Two" and "Three" are cut off before "Four" is
    // added.
    edit(*p, 0.5, "Four");

    EXPECT_EQ(labels(*p), QStringList({l10n::tr("Original"), "One", "Four"}));
    EXPECT_FALSE(library_.canRedo(*p));
}

TEST_F(EditHistoryTest, TheHundredAndFirstEntryDropsTheOldestStep)
{
    const PhotoPtr p = shown("/p/a.jpg");
    // 99 steps and the original make 100 entries, the most a history holds.
    for (int step = 1; step <= 99; ++step)
        edit(*p, step, QString("Step %1").arg(step));
    EXPECT_EQ(library_.historyOf(*p).size(), 100);

    edit(*p, 100, "Step 100");

    const QStringList all = labels(*p);
    EXPECT_EQ(all.size(), 100);
    EXPECT_EQ(all.first(), l10n::tr("Original"));
    // "Step 1" gave way rather than the entry at the front, so undo can still reach the original.
    // The size stays 100 and the position stays on the last entry, index 99.
    EXPECT_EQ(all.at(1), "Step 2");
    EXPECT_EQ(all.last(), "Step 100");
    EXPECT_EQ(library_.historyIndexOf(*p), 99);
}

TEST_F(EditHistoryTest, OriginalLookKeepsTheFramingOnly)
{
    const PhotoPtr p = library_.add("/p/a.jpg", {.adjustments = Adjustments{.exposure = 1, .crop = CropRatio::r4x5}});

    library_.applyLook(*p, std::nullopt, 1.0);

    // The exposure goes back to its default, and the crop ratio stays because it belongs to the
    // framing.
    EXPECT_EQ(p->adjustments, (Adjustments{.crop = CropRatio::r4x5}));
    EXPECT_EQ(p->lookId, std::nullopt);
    EXPECT_EQ(labels(*p).last(), l10n::tr("Original look"));
}

TEST_F(EditHistoryTest, ALookKeepsThePhotosCropUnlessItHasOne)
{
    const Adjustments framed{.exposure = 1,
                             .crop = CropRatio::r4x5,
                             .frame = {0.1, 0.2, 0.5, 0.6},
                             .rotation = 2,
                             .flipHorizontal = true,
                             .flipVertical = true,
                             .liquify = true};
    // This look has an angle but no crop ratio, so it does not count as bringing its own crop; the
    // next one does.
    const Preset warm("warm", "Warm", PresetCategory::mine, Adjustments{.temperature = 0.4, .angle = 2});
    const Preset square("square", "Square", PresetCategory::mine,
                        Adjustments{.saturation = 0.2, .crop = CropRatio::r1x1});
    const PhotoPtr p = library_.add("/p/a.jpg", {.adjustments = framed});

    library_.applyLook(*p, warm, 0.5);
    // Intensity 0.5 halves the temperature from 0.4 to 0.2 but leaves the angle at 2. The photo
    // keeps its crop, frame, rotation and flips, while its earlier exposure and liquify flag are
    // gone.
    EXPECT_EQ(p->adjustments, (Adjustments{.temperature = 0.2,
                                           .crop = CropRatio::r4x5,
                                           .frame = {0.1, 0.2, 0.5, 0.6},
                                           .rotation = 2,
                                           .flipHorizontal = true,
                                           .flipVertical = true,
                                           .angle = 2}));
    EXPECT_EQ(p->lookId, "warm");
    EXPECT_EQ(p->intensity, 0.5);
    EXPECT_EQ(labels(*p).last(), l10n::tr("Look: {name}", {{"name", "Warm"}}));

    library_.applyLook(*p, square, 1.0);
    // A look with a crop replaces the whole framing: frame, rotation, flips and angle fall back to
    // their defaults along with the temperature of the look before.
    EXPECT_EQ(p->adjustments, (Adjustments{.saturation = 0.2, .crop = CropRatio::r1x1}));

    library_.undo(*p);
    EXPECT_EQ(p->adjustments.crop, CropRatio::r4x5);
    EXPECT_EQ(p->lookId, "square"); // undo moves the edit, not the look
}

TEST_F(EditHistoryTest, SyncCopiesTheEditButNotTheLiquifyFlag)
{
    const PhotoPtr target = library_.add("/p/target.jpg");
    const PhotoPtr source = library_.add(
        "/p/source.jpg",
        {.adjustments = Adjustments{.exposure = 0.7, .liquify = true}, .intensity = 0.6, .lookId = "warm"});
    // The rating is there to show that sync leaves it behind: the target still has 0 afterwards.
    library_.setRating(*source, 4);
    library_.toggleChecked(source->path);
    library_.toggleChecked(target->path);

    // Both photos are checked, but the source is not synced to itself, so the count is 1.
    EXPECT_EQ(library_.syncEffects(*source), 1);

    EXPECT_EQ(target->adjustments, (Adjustments{.exposure = 0.7}));
    EXPECT_EQ(target->lookId, "warm");
    EXPECT_EQ(target->intensity, 0.6);
    EXPECT_EQ(target->rating, 0);
    EXPECT_EQ(labels(*target).last(), l10n::tr("Synced from {name}", {{"name", "source.jpg"}}));
}

} // namespace
