/*
 * Drives the ID photo controller with fake jobs and a clock that moves only when a test advances
 * it. Settings go in through update() and the photo through refresh(), which starts a delayed
 * preview; the clock fires the render and the Qt event loop lets the file reading finish. Saving
 * runs through the fake dialog and then the same fake render. The shared state record carries
 * delays, failures and the dialog's answer into the jobs and brings the recorded calls back to the
 * test.
 */
#include "editing/id_photo_controller.h"

#include "base/manual_clock.h"
#include "fake_id_jobs.h"
#include "support/event_loop.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumivare {
namespace {

using namespace std::chrono_literals;
using testing::FakeIdJobState;
using testing::fakeRenderBytes;

// Throws for an unknown name, so a misspelt size ends the test instead of quietly choosing another
// spec.
const IdPhotoSpec &specNamed(const QString &name)
{
    for (const IdPhotoSpec &spec : builtinIdPhotoSpecs())
        if (spec.name == name)
            return spec;
    throw std::invalid_argument("no such size");
}

PhotoPtr photoAt(const QString &path)
{
    auto photo = std::make_shared<Photo>();
    photo->path = path;
    return photo;
}

class IdPhotoControllerTest : public ::testing::Test {
protected:
    // The members, tool_ included, are built before SetUp runs. The controller therefore must not
    // need the cache path or the fake's clock until a test asks it for something.
    void SetUp() override
    {
        ASSERT_TRUE(cache_.isValid());
        previousCache_ = qgetenv("XDG_CACHE_HOME");
        // Moves the cache folder into the temporary directory, so the tests can list the preview
        // files and leave the user's own cache alone.
        qputenv("XDG_CACHE_HOME", cache_.path().toUtf8());
        state_->clock = &clock_;
    }
    void TearDown() override { qputenv("XDG_CACHE_HOME", previousCache_); }

    // Runs the debounce out and lets the preview's file reading finish.
    void settle(Milliseconds by = IdPhotoController::kPreviewDelay)
    {
        clock_.advance(by);
        // No preview at all also counts as settled, so a test that expects one has to check for it
        // or count the renders itself.
        ASSERT_TRUE(testing::processEventsUntil([this] { return !tool_.preview() || !tool_.preview()->running; }));
    }

    QString previewFolder() const { return cache_.path() + "/Lumivare/id-photo"; }

    QTemporaryDir cache_;
    QByteArray previousCache_;
    ManualClock clock_;
    std::shared_ptr<FakeIdJobState> state_ = std::make_shared<FakeIdJobState>();
    // Declared after clock_ and state_ because its initializer uses both; members are destroyed in
    // reverse order, so the controller also goes before the clock it refers to.
    IdPhotoController tool_{testing::fakeIdJobs(state_), clock_};
    PhotoPtr photo_ = photoAt("/photos/IMG_0001.JPG");
};

TEST_F(IdPhotoControllerTest, StartsOnThePassportSize)
{
    EXPECT_EQ(tool_.tab(), IdTab::size);
    EXPECT_EQ(tool_.category(), IdCategory::passport);
    EXPECT_EQ(tool_.spec().name, "ICAO passport");
    EXPECT_EQ(tool_.background(), 0xFFFFFFFFu);
    EXPECT_EQ(tool_.angle(), 0);
    EXPECT_EQ(tool_.copies(), 6);
    EXPECT_FALSE(tool_.showAll());
    EXPECT_EQ(tool_.preview(), std::nullopt);
    EXPECT_EQ(tool_.savedPath(), std::nullopt);
}

TEST_F(IdPhotoControllerTest, UpdateChoosesSizesAndKeepsCopiesWithinTheSheet)
{
    QSignalSpy notified(&tool_, &IdPhotoController::changed);

    tool_.update({.showAll = true});
    // A new category brings its own size, here "Schengen visa", and switches showAll off again.
    tool_.update({.category = IdCategory::visa});
    EXPECT_EQ(tool_.spec().name, "Schengen visa");
    EXPECT_FALSE(tool_.showAll());
    tool_.update({.spec = specNamed("UK visa")});
    tool_.update({.category = IdCategory::visa}); // the same category keeps the chosen size
    EXPECT_EQ(tool_.spec().name, "UK visa");
    tool_.update({.category = IdCategory::passport, .spec = specNamed("China passport")});
    EXPECT_EQ(tool_.spec().name, "China passport"); // a size given with the category wins
    EXPECT_EQ(tool_.category(), IdCategory::passport);
    // One signal for each of the five updates so far, including the one that repeated the current
    // category and left the size as it was.
    EXPECT_EQ(notified.count(), 5);

    // 6 copies of "ICAO passport"; "US passport" fits 2, and going back keeps 2.
    tool_.update({.spec = specNamed("ICAO passport"), .copies = 6});
    EXPECT_EQ(tool_.copies(), 6);
    tool_.update({.spec = specNamed("US passport")});
    EXPECT_EQ(tool_.copies(), 2);
    EXPECT_EQ(tool_.capacity(), 2);
    tool_.update({.spec = specNamed("ICAO passport")});
    EXPECT_EQ(tool_.copies(), 2);

    tool_.update({.copies = 0});
    EXPECT_EQ(tool_.copies(), 1);
    // The count is held to the capacity of the size given in the same update: 99 becomes 12 for
    // "Small 1-inch", and 12 becomes 9 once "1-inch" follows. The lower end is 1, as the 0 above
    // shows.
    tool_.update({.spec = specNamed("Small 1-inch"), .copies = 99});
    EXPECT_EQ(tool_.copies(), 12);
    tool_.update({.spec = specNamed("1-inch")});
    EXPECT_EQ(tool_.capacity(), 9);
    EXPECT_EQ(tool_.copies(), 9);
}

TEST_F(IdPhotoControllerTest, PreviewRendersOnce150msAfterTheLastChange)
{
    tool_.refresh(photo_);
    clock_.advance(100ms);
    tool_.update({.angle = 2.5});
    tool_.refresh(photo_);
    // The second refresh, at 100 ms, starts the delay afresh. At 249 ms the first deadline of 150
    // ms has long passed without a render, and one more millisecond brings the single render at
    // 250 ms.
    clock_.advance(149ms);
    EXPECT_TRUE(state_->renders.isEmpty());
    settle(1ms);

    ASSERT_EQ(state_->renders.size(), 1);
    const testing::RenderCall &call = state_->renders.front();
    EXPECT_EQ(call.photoPath, photo_->path);
    EXPECT_EQ(call.specName, "ICAO passport");
    EXPECT_EQ(call.background, 0xFFFFFFFFu);
    EXPECT_EQ(call.angle, 2.5);
    EXPECT_EQ(call.count, 1); // not on the print tab
    EXPECT_EQ(QFileInfo(call.outputPath).path(), previewFolder());
    EXPECT_TRUE(QFileInfo(call.outputPath).fileName().startsWith("zelkstudio_id_"));

    ASSERT_TRUE(tool_.preview().has_value());
    EXPECT_EQ(tool_.preview()->image, fakeRenderBytes(1));
    EXPECT_EQ(tool_.preview()->error, std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(call.outputPath)); // read, then removed
}

TEST_F(IdPhotoControllerTest, OnlyAChangedKeyRendersAgain)
{
    // The steps build on one another: each starts from what the one before it left, so reordering
    // them changes which ones render and with what count.
    struct Step {
        const char *name;
        std::function<void(IdPhotoController &, Photo &)> change;
        bool renders;
        // Compared only when renders is true; the 0 in the other steps is never looked at.
        int count;
    };
    // A tab matters only through the number of copies. Going from size to beautify keeps it at 1
    // and renders nothing, print raises it to the default 6, and going back from 4 copies to 1
    // renders again.
    const Step steps[] = {
        {"nothing changed", [](IdPhotoController &, Photo &) {}, false, 0},
        {"another tab, one copy counted", [](IdPhotoController &t, Photo &) { t.update({.tab = IdTab::beautify}); },
         false, 0},
        {"the print tab counts the copies", [](IdPhotoController &t, Photo &) { t.update({.tab = IdTab::print}); },
         true, 6},
        {"copies", [](IdPhotoController &t, Photo &) { t.update({.copies = 4}); }, true, 4},
        {"back to the size tab", [](IdPhotoController &t, Photo &) { t.update({.tab = IdTab::size}); }, true, 1},
        {"the photo's edits",
         [](IdPhotoController &, Photo &p) { p.adjustments = p.adjustments.copyWith({.skinSmooth = 0.4}); }, true, 1},
        {"its source pixels", [](IdPhotoController &, Photo &p) { ++p.revision; }, true, 1},
        {"background", [](IdPhotoController &t, Photo &) { t.update({.background = 0xFF4A90D9u}); }, true, 1},
        {"size", [](IdPhotoController &t, Photo &) { t.update({.spec = specNamed("US passport")}); }, true, 1},
    };
    tool_.refresh(photo_);
    settle();
    ASSERT_EQ(state_->renders.size(), 1);
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const qsizetype before = state_->renders.size();
        // Photo steps edit the object behind the same pointer, so refresh() has to notice changed
        // adjustments or a raised revision; comparing pointers would miss both.
        step.change(tool_, *photo_);
        tool_.refresh(photo_);
        settle();
        ASSERT_EQ(state_->renders.size(), before + (step.renders ? 1 : 0));
        if (step.renders) {
            EXPECT_EQ(state_->renders.back().count, step.count);
        }
    }
    EXPECT_TRUE(QDir(previewFolder()).isEmpty());
}

TEST_F(IdPhotoControllerTest, FailedAndOutdatedPreviews)
{
    // A slow render overtaken by a newer one: only the newer result is kept.
    state_->renderTime = 1000ms;
    tool_.refresh(photo_);
    clock_.advance(150ms);
    ASSERT_TRUE(tool_.preview().has_value());
    EXPECT_TRUE(tool_.preview()->running);
    // The fake reads its delay when a render starts. The first render keeps its 1000 ms and runs
    // from 150 to 1150 ms; the second waits out the 150 ms delay and runs from 300 to 400 ms.
    // Advancing by 250 ms ends exactly there, and 1000 ms more passes the end of the first.
    state_->renderTime = 100ms;
    tool_.update({.angle = 1});
    tool_.refresh(photo_);
    settle(250ms);
    EXPECT_EQ(tool_.preview()->image, fakeRenderBytes(2));
    settle(1000ms);
    EXPECT_EQ(tool_.preview()->image, fakeRenderBytes(2));
    EXPECT_FALSE(tool_.preview()->running);
    // Both files are read and removed, the outdated one too.
    EXPECT_TRUE(testing::processEventsUntil([this] { return QDir(previewFolder()).isEmpty(); }));

    state_->renderTime = 0ms;
    state_->failure = "No face found in this photo";
    tool_.update({.angle = 2});
    tool_.refresh(photo_);
    settle();
    EXPECT_EQ(tool_.preview()->error, "No face found in this photo");
    // The failure also drops the image of the earlier render, so an old picture is not shown
    // beside the new error.
    EXPECT_EQ(tool_.preview()->image, std::nullopt);
    EXPECT_FALSE(tool_.preview()->running);
}

TEST_F(IdPhotoControllerTest, DisposeCancelsThePendingPreview)
{
    tool_.refresh(photo_);
    tool_.dispose();
    // Well past the 150 ms delay, so a preview that was still pending would have rendered by now.
    clock_.advance(1s);
    EXPECT_TRUE(state_->renders.isEmpty());
}

TEST_F(IdPhotoControllerTest, SaveWritesWhereTheUserChose)
{
    QTemporaryDir out;
    // Cancelled: nothing is written.
    EXPECT_FALSE(testing::await(tool_.save(photo_)));
    // The dialog comes before the render: its name is recorded, but with no chosen path the render
    // job is not called.
    EXPECT_TRUE(state_->renders.isEmpty());
    EXPECT_EQ(state_->suggestedNames, QList<QString>{"IMG_0001_ICAO_passport.jpg"});

    state_->chosenPath = out.path() + "/single.jpg";
    tool_.update({.tab = IdTab::print, .copies = 1});
    EXPECT_TRUE(testing::await(tool_.save(photo_)));
    EXPECT_EQ(state_->suggestedNames.back(), "IMG_0001_ICAO_passport.jpg"); // one copy: no sheet
    EXPECT_EQ(state_->renders.back().count, 1);
    EXPECT_EQ(tool_.savedPath(), out.path() + "/single.jpg");
    tool_.update({.copies = 4});
    EXPECT_EQ(tool_.savedPath(), std::nullopt); // any update clears it

    state_->chosenPath = out.path() + "/sheet.jpg";
    tool_.update({.spec = specNamed("Profile 3 × 4 cm")});
    EXPECT_TRUE(testing::await(tool_.save(photo_)));
    // The run " × " becomes a single underscore, and the print tab with 4 copies adds "_sheet".
    EXPECT_EQ(state_->suggestedNames.back(), "IMG_0001_Profile_3_4_cm_sheet.jpg");
    EXPECT_EQ(state_->renders.back().count, 4);
    EXPECT_EQ(state_->renders.back().outputPath, out.path() + "/sheet.jpg");

    tool_.update({});
    // The chosen path is still sheet.jpg, which exists by now. The fake throws this text before it
    // opens the file, so the error comes from the render and not from the existing file.
    state_->failure = "Could not encode ID photo";
    EXPECT_FALSE(testing::await(tool_.save(photo_)));
    EXPECT_EQ(tool_.savedPath(), std::nullopt);
}

TEST_F(IdPhotoControllerTest, AFailedSaveReplacesAnEarlierSavedPathWithItsError)
{
    QTemporaryDir out;
    state_->chosenPath = out.path() + "/single.jpg";
    EXPECT_TRUE(testing::await(tool_.save(photo_)));
    ASSERT_TRUE(tool_.savedPath());

    state_->failure = "Could not encode ID photo";
    state_->chosenPath = out.path() + "/again.jpg";
    EXPECT_FALSE(testing::await(tool_.save(photo_)));
    EXPECT_EQ(tool_.savedPath(), std::nullopt);
    EXPECT_EQ(tool_.saveError(), "Could not encode ID photo");

    state_->chosenPath.reset(); // a cancelled dialog keeps the message
    EXPECT_FALSE(testing::await(tool_.save(photo_)));
    EXPECT_EQ(tool_.saveError(), "Could not encode ID photo");
    // Even an update that sets nothing clears the message, just as it clears a saved path.
    tool_.update({});
    EXPECT_EQ(tool_.saveError(), std::nullopt);
}

} // namespace
} // namespace lumivare
