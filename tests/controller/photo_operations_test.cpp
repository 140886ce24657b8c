// The controller's operations on photos: engine jobs and their answers in the library's history,
// and the derived files beside a photo (erased base image, liquify sidecar).

#include "controller_fixture.h"

#include "base/errors.h"
#include "engine/pool/engine_worker_pool.h"
#include "engine/render/editor_engine.h"
#include "l10n/language.h"
#include "library/library.h"
#include "presets/preset_store.h"
#include "support/event_loop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>

#include <functional>

namespace lumivare::testing {
namespace {

// Runs the controller's photo operations and checks what they leave in the photo's adjustments,
// its revision, its history labels and the files beside it. The base class starts a controller on
// a temporary folder and adds generated pictures without selecting them. One derived suite needs a
// process without an engine pool and covers refusals, sidecar files and plain edits; the other
// starts the pool and covers jobs that get an answer. The pool belongs to the whole process, so
// the suite without it must run first or its tests skip themselves.
class Operations : public ControllerFixture {
protected:
    void SetUp() override
    {
        // The tests compare history labels as English text, so the language is fixed before the
        // controller exists. The Language object is shared by the process, which is why TearDown
        // resets it again.
        l10n::Language::instance().resetForTesting();
        l10n::Language::instance().set(l10n::AppLanguage::en);
        prefs_.setText(AppController::kWorkingFolderKey, folder());
        make(environment(&manualClock_));
        initialise();
    }
    void TearDown() override { l10n::Language::instance().resetForTesting(); }

    QString folder() const { return temp_.filePath("shoot"); }
    QString inFolder(const QString &name) const { return QDir(folder()).filePath(name); }
    AppController &controller() { return *controller_; }
    Library &library() { return controller_->library(); }

    // A detailed grey picture added to the library (not selected).
    PhotoPtr addPhoto(const QString &name)
    {
        QImage image(160, 120, QImage::Format_RGB32);
        // The fixed seed gives the same picture in each run and for each name. The three channels
        // differ: v = 100 becomes (100, 50, 155).
        QRandomGenerator random(11);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int v = int(random.bounded(40, 215));
                image.setPixel(x, y, qRgb(v, v / 2, 255 - v));
            }
        QDir().mkpath(folder());
        EXPECT_TRUE(image.save(inFolder(name), "JPEG", 95));
        return library().add(inFolder(name), {.select = false});
    }
    // Keeps the order of historyOf(). The tests read last() as the newest step and compare whole
    // lists to show that nothing was added.
    QStringList labelsOf(const PhotoPtr &photo)
    {
        QStringList labels;
        for (const HistoryEntry &entry : library().historyOf(*photo))
            labels.append(entry.label);
        return labels;
    }
};

// Runs before any suite starts the process's pool.
class OperationsWithoutEngine : public Operations {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp at once, so the base SetUp does not run, no controller is
        // made here and the test body is left out.
        if (EngineWorkerPool::instance())
            GTEST_SKIP() << "the engine of this process is already running";
        Operations::SetUp();
    }
};

TEST_F(OperationsWithoutEngine, JobsFailOrAreSwallowedAsEachOperationSays)
{
    const PhotoPtr photo = addPhoto("a.jpg");
    const Adjustments before = photo->adjustments;
    // Taken before the first operation; the last two checks compare against it and the adjustments
    // to show that none of the calls below left a trace.
    const QStringList history = labelsOf(photo);

    // Refused at the call, before any task exists.
    EXPECT_THROW((void)controller().analyze(photo), StateError);
    // The cast to void drops the returned task unused: the exception has to come from the call
    // itself, not from awaiting the result.
    EXPECT_THROW((void)controller().idPhoto(photo, IdPhotoSpec{}, 0xFFFFFFFF, inFolder("id.jpg"), 1, 0), StateError);
    EXPECT_THROW((void)controller().labStats(photo->path), StateError);

    // Failures of the pending result.
    QCoro::Task<> colouring = controller().autoColor(photo);
    // The task is created before the try block, so an exception thrown by the call itself would
    // escape and fail the test. Only a failure that arrives through await() counts here.
    try {
        await(std::move(colouring));
        ADD_FAILURE() << "autoColor succeeded without an engine";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), "Engine not started");
    }
    EraseStrokes strokes{EraseStroke{{QPointF(0.5, 0.5)}, 0.1}};
    EXPECT_THROW(await(controller().erase(photo, strokes)), StateError);
    // The revision goes up when a photo has to be shown afresh, so 0 means that the failed erase
    // did not touch it.
    EXPECT_EQ(photo->revision, 0);

    // Swallowed: nothing checked, nothing framed.
    EXPECT_TRUE(await(controller().checkQuality(photo)).empty());
    // An empty result alone could also mean a picture without faults. The unset optional is what
    // marks the photo as still unchecked.
    EXPECT_FALSE(photo->issues.has_value());
    EXPECT_FALSE(await(controller().autoFrame(photo, FrameStyle::yearbook)));

    // No targets: answered before any job would be needed.
    EXPECT_EQ(await(controller().matchColorsToThis(photo)), 0);
    // Now the reference is the only checked photo. It is not matched to itself, so the number of
    // targets is still 0.
    library().toggleChecked(photo->path);
    EXPECT_EQ(await(controller().matchColorsToThis(photo)), 0);

    EXPECT_EQ(photo->adjustments, before);
    EXPECT_EQ(labelsOf(photo), history);
}

TEST_F(OperationsWithoutEngine, LiquifySidecarFollowsTheField)
{
    const PhotoPtr photo = addPhoto("a.jpg");
    const QString sidecar = EditorEngine::liquifyPathFor(photo->path);
    // Adding a photo does not create this folder, so saveLiquify() below has to work without any
    // preparation by the test.
    ASSERT_FALSE(QFileInfo::exists(QDir(folder()).filePath(".zelkstudio")));
    EXPECT_FALSE(controller().loadLiquify(*photo).has_value());

    LiquifyField field(8, 6);
    // One dab makes the field non-empty. This matters because saving an empty field means removal,
    // as the second half of the test shows.
    field.dab(LiquifyTool::warp, {0.5, 0.5}, 0.5, {0.1, 0.0}, 1.0, 0.3, 0.5);
    ASSERT_FALSE(field.isEmpty());
    controller().saveLiquify(*photo, field);
    EXPECT_TRUE(QFileInfo::exists(sidecar));
    EXPECT_TRUE(photo->adjustments.liquify);
    EXPECT_EQ(photo->revision, 1);
    EXPECT_EQ(labelsOf(photo).last(), "Liquify");
    const std::optional<LiquifyField> loaded = controller().loadLiquify(*photo);
    ASSERT_TRUE(loaded.has_value());
    // The encoded forms are compared, so the field has to come back from the file unchanged and
    // not merely be present.
    EXPECT_EQ(loaded->encode(), field.encode());

    // Saving an empty field deletes the sidecar and clears the flag in the same call. The revision
    // still rises, from 1 to 2, because the picture looks different without the field.
    controller().saveLiquify(*photo, LiquifyField(8, 6));
    EXPECT_FALSE(QFileInfo::exists(sidecar));
    EXPECT_FALSE(photo->adjustments.liquify);
    EXPECT_EQ(photo->revision, 2);
    EXPECT_FALSE(controller().loadLiquify(*photo).has_value());

    // Clearing a field that was never saved is no error either.
    const PhotoPtr other = addPhoto("b.jpg");
    controller().saveLiquify(*other, LiquifyField(8, 6));
    EXPECT_FALSE(other->adjustments.liquify);
    // The revision goes from 0 to 1 even though there was neither a file nor a flag to clear.
    EXPECT_EQ(other->revision, 1);
}

TEST_F(OperationsWithoutEngine, UndoErasingDeletesTheBaseAndAlwaysRefreshes)
{
    const PhotoPtr never = addPhoto("never.jpg");
    EXPECT_FALSE(controller().hasErasing(*never));
    controller().undoErasing(*never);
    // No base image existed, yet the revision rises: a caller can count on a refresh whether or
    // not something was deleted.
    EXPECT_EQ(never->revision, 1);

    const PhotoPtr erased = addPhoto("erased.jpg");
    const QString base = EditorEngine::basePathFor(erased->path);
    // No engine runs in this suite, so the test puts a base image in place by hand. The folder
    // must be made first because QImage::save() does not create it.
    EditorEngine::createSidecarDir(base);
    ASSERT_TRUE(QImage(16, 12, QImage::Format_RGB32).save(base, "PNG"));
    EXPECT_TRUE(controller().hasErasing(*erased));
    controller().undoErasing(*erased);
    EXPECT_FALSE(QFileInfo::exists(base));
    EXPECT_FALSE(controller().hasErasing(*erased));
    EXPECT_EQ(erased->revision, 1);
}

TEST_F(OperationsWithoutEngine, MirrorTogglesEachPhotoInItsOwnStep)
{
    const PhotoPtr plain = addPhoto("plain.jpg");
    const PhotoPtr edited = addPhoto("edited.jpg");
    // Gives one photo an edit of its own. If mirror() wrote one shared set of adjustments to both
    // photos, the exposure of 0.5 would be lost or would spread.
    library().setAdjustments(*edited, edited->adjustments.copyWith({.exposure = 0.5}), "Exposure");

    controller().mirror({plain, edited});
    EXPECT_TRUE(plain->adjustments.flipHorizontal);
    EXPECT_TRUE(edited->adjustments.flipHorizontal);
    EXPECT_EQ(edited->adjustments.exposure, 0.5);
    EXPECT_EQ(labelsOf(plain).last(), "Mirror");
    EXPECT_EQ(labelsOf(edited).last(), "Mirror");

    // The flip is toggled from each photo's own state: this one goes from true back to false,
    // while the photo left out of the list stays flipped.
    controller().mirror({edited});
    EXPECT_FALSE(edited->adjustments.flipHorizontal);
    EXPECT_EQ(edited->adjustments.exposure, 0.5);
    EXPECT_TRUE(plain->adjustments.flipHorizontal);
}

TEST_F(OperationsWithoutEngine, SavedPresetNeverCarriesLiquify)
{
    const PhotoPtr photo = addPhoto("a.jpg");
    // Sets the liquify flag without saving a field; the flag alone is enough to show what the
    // preset leaves out.
    library().setAdjustments(*photo, photo->adjustments.copyWith({.exposure = 0.3, .liquify = true}), "Edit");
    const Preset preset = controller().savePreset(*photo, "Warm");
    EXPECT_EQ(preset.storedName(), "Warm");
    EXPECT_EQ(preset.category(), PresetCategory::mine);
    EXPECT_FALSE(preset.adjustments().liquify);
    EXPECT_EQ(preset.adjustments().exposure, 0.3);
    ASSERT_EQ(controller().presets().userLooks().size(), 1);
    EXPECT_EQ(controller().presets().userLooks().first().id(), preset.id());
    // The flag is dropped from the preset's copy only; saving a preset must not change the photo
    // it was taken from.
    EXPECT_TRUE(photo->adjustments.liquify);
}

// The pool is started once for the suite and outlives each test's controller. Suites run in the
// order they are defined unless shuffled, which places these tests after those that need the pool
// to be absent.
class OperationsWithEngine : public Operations {
protected:
    // The workers have no models: framing and erasing fail, colour and quality still answer.
    static void SetUpTestSuite() { await(EngineWorkerPool::start(std::nullopt)); }
};

TEST_F(OperationsWithEngine, QualityCheckStoresTheFindingsOrLeavesThePhotoUnchecked)
{
    const PhotoPtr good = addPhoto("good.jpg");
    const QualityIssues found = await(controller().checkQuality(good));
    ASSERT_TRUE(good->issues.has_value());
    // The same findings are both returned and stored. They may be empty; what counts is that the
    // optional is set, which marks the photo as checked.
    EXPECT_EQ(*good->issues, found);

    const QString broken = inFolder("broken.jpg");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closing flushes the buffered text to disk before the library and the workers look at the
    // file.
    file.close();
    const PhotoPtr unreadable = library().add(broken, {.select = false});
    // An unreadable file gives the same empty answer as a faultless picture, so only the unset
    // issues below tell the two apart.
    EXPECT_TRUE(await(controller().checkQuality(unreadable)).empty());
    EXPECT_FALSE(unreadable->issues.has_value());
}

TEST_F(OperationsWithEngine, FailedFramingAndErasingChangeNothing)
{
    const PhotoPtr photo = addPhoto("a.jpg");
    const QStringList history = labelsOf(photo);
    EXPECT_FALSE(await(controller().autoFrame(photo, FrameStyle::id3x4)));
    // The whole list is compared, so a step that was recorded and then left behind by the failed
    // framing would show.
    EXPECT_EQ(labelsOf(photo), history);
    EXPECT_FALSE(photo->adjustments.hasFrame());

    EraseStrokes strokes{EraseStroke{{QPointF(0.5, 0.5)}, 0.1}};
    // With the pool running the call gets as far as a job, and the job's failure still reaches the
    // caller as a StateError. Revision 0 and no base image show that nothing was left half done.
    EXPECT_THROW(await(controller().erase(photo, strokes)), StateError);
    EXPECT_EQ(photo->revision, 0);
    EXPECT_FALSE(controller().hasErasing(*photo));
}

TEST_F(OperationsWithEngine, AutoColorReplacesTheRecordAndStatisticsAnswer)
{
    const PhotoPtr photo = addPhoto("a.jpg");
    await(controller().autoColor(photo));
    EXPECT_EQ(labelsOf(photo).last(), "Auto color");
    // Without this check a recorded step that changed no value would pass, since the label alone
    // says nothing about the adjustments.
    EXPECT_FALSE(photo->adjustments == Adjustments::defaults());

    const QList<double> stats = await(controller().labStats(photo->path)).toList();
    // Six numbers, the same length as the matchStats that colour matching stores in a photo.
    EXPECT_EQ(stats.size(), 6);
}

TEST_F(OperationsWithEngine, MatchColorsChangesTheCheckedOthersAsTheyAreWhenTheAnswerComes)
{
    const PhotoPtr first = addPhoto("first.jpg");
    const PhotoPtr unchecked = addPhoto("unchecked.jpg");
    const PhotoPtr second = addPhoto("second.jpg");
    const PhotoPtr reference = addPhoto("ref.jpg");
    // Three photos are checked, but the reference is not a target, so the expected count is 2. The
    // unchecked photo stays in the library to show that it is passed over.
    for (const PhotoPtr &photo : {first, second, reference})
        library().toggleChecked(photo->path);
    const Adjustments referenceBefore = reference->adjustments;

    // The task is held and not awaited yet, which leaves room for an edit between the request and
    // its answer.
    QCoro::Task<int> matching = controller().matchColorsToThis(reference);
    // An edit made while the statistics are computed is kept.
    library().setAdjustments(*second, second->adjustments.copyWith({.contrast = 0.4}), "Contrast");
    // The answer must be applied to the adjustments as they are now. Had it been built on a copy
    // taken at the call, second would end with its old contrast in place of 0.4.
    EXPECT_EQ(await(std::move(matching)), 2);

    for (const PhotoPtr &photo : {first, second}) {
        EXPECT_EQ(photo->adjustments.matchStats.size(), 6) << photo->fileName().toStdString();
        EXPECT_EQ(photo->adjustments.matchStrength, 0.9);
        EXPECT_EQ(labelsOf(photo).last(), "Matched to ref.jpg");
    }
    EXPECT_EQ(second->adjustments.contrast, 0.4);
    // Both targets hold the statistics of the one reference, so the lists are identical however
    // different the targets' own edits are.
    EXPECT_EQ(first->adjustments.matchStats, second->adjustments.matchStats);
    EXPECT_TRUE(unchecked->adjustments.matchStats.isEmpty());
    EXPECT_EQ(reference->adjustments, referenceBefore);
}

TEST_F(OperationsWithEngine, BatchEditsUndoToEachPhotosOwnEdits)
{
    // Saved edits as the sidecar gives them: the editor never showed the photo, so it has no
    // history yet.
    const Adjustments own = Adjustments::defaults().copyWith({.exposure = 0.7, .contrast = 0.4});
    // Each case runs one batch operation on a checked pair. The count of 1 expected by the first
    // two is the pair less its source.
    struct Case {
        const char *name;
        std::function<void(const PhotoPtr &source)> run;
    };
    const Case cases[] = {
        {"sync", [this](const PhotoPtr &source) { EXPECT_EQ(library().syncEffects(*source), 1); }},
        {"colour match",
         [this](const PhotoPtr &source) { EXPECT_EQ(await(controller().matchColorsToThis(source)), 1); }},
        {"mirror", [this](const PhotoPtr &) { controller().mirror(library().batchTargets()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PhotoPtr source = addPhoto(QStringLiteral("source %1.jpg").arg(c.name));
        const QString targetPath = addPhoto(QStringLiteral("target %1.jpg").arg(c.name))->path;
        // The first add only served to write the picture. The same path is added again with stored
        // edits, which is how a photo gets adjustments without a history step.
        const PhotoPtr target = library().add(targetPath, {.adjustments = own, .select = false});
        library().toggleChecked(source->path);
        library().toggleChecked(target->path);

        c.run(source);
        // Guards the undo check below: an operation that changed nothing would otherwise pass it.
        // For sync the change comes from the source, which still has no edits.
        EXPECT_NE(target->adjustments, own);
        library().undo(*target);
        // The undo must land on exposure 0.7 and contrast 0.4, not on the defaults. That works
        // only if the batch edit keeps the target's earlier state as the start of its history.
        EXPECT_EQ(target->adjustments, own);

        // Toggling again unchecks the pair. Otherwise the next case would find more checked photos
        // and its count of 1 would no longer hold.
        library().toggleChecked(source->path);
        library().toggleChecked(target->path);
    }
}

} // namespace
} // namespace lumivare::testing
