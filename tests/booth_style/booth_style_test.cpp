/*
 * Drives the booth's style editor against a fake host over a real photo library. A test sets the
 * host's fields (step, shots, presets, failures), calls the editor, then reads the style, the
 * photo's history or the host's counters. Edits live in style() until applyStyle() moves them to
 * appliedStyle(), which the tests then feed to styled() and styleShots(). Edited copies are made
 * by asynchronous runs that wait at the host's gate, so a test has to open the gate before it
 * awaits a run.
 */
#include "base/manual_clock.h"
#include "booth/style/booth_style.h"
#include "engine/model/edited_key.h"
#include "l10n/language.h"
#include "style_fakes.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

namespace lumivare {
namespace {

// The members depend on each other in declaration order: the host keeps its library on the clock,
// and the style is built on the host. Reordering them would hand out references to objects not yet
// constructed.
class BoothStyleTest : public ::testing::Test {
protected:
    // English is set because the tests compare history labels and notes as literal text; the
    // language is a process-wide singleton, so the destructor resets it for later tests.
    BoothStyleTest() { l10n::Language::instance().set(l10n::AppLanguage::en); }
    ~BoothStyleTest() override { l10n::Language::instance().resetForTesting(); }

    PhotoPtr shot(const QString &name) { return host_.library().add("/shots/" + name); }
    QStringList labels(const Photo &photo)
    {
        QStringList all;
        for (const HistoryEntry &entry : host_.library().historyOf(photo))
            all.append(entry.label);
        return all;
    }

    ManualClock clock_;
    testing::StyleHost host_{clock_};
    BoothStyle style_{host_};
};

// The refusals come first, one condition at a time: busy with shooting on, then shooting off with
// busy cleared. A running countdown is no refusal; it is cancelled once and the editor opens.
TEST_F(BoothStyleTest, TheEditorOpensOnlyWhileShootingAndCancelsACountdown)
{
    host_.busy = true;
    style_.openStyle();
    EXPECT_FALSE(style_.styleOpen()) << "during a capture";
    host_.busy = false;
    host_.isShooting = false;
    style_.openStyle();
    EXPECT_FALSE(style_.styleOpen()) << "outside the shooting step";

    host_.isShooting = true;
    host_.counting = true;
    host_.sample = shot("sample.jpg");
    style_.openStyle();
    EXPECT_TRUE(style_.styleOpen());
    EXPECT_EQ(host_.cancels, 1);
    EXPECT_EQ(style_.stylePhoto(), host_.sample) << "no session shot yet";
    EXPECT_GT(host_.touches, 0);
}

TEST_F(BoothStyleTest, ChoosingALookTakesTheStrengthSuggestedForThePreviewShot)
{
    host_.presets = {Preset("pop", "Pop", PresetCategory::bright, Adjustments{.exposure = 0.6, .contrast = 0.3})};
    const PhotoPtr bright = shot("bright.jpg");
    bright->issues = QualityIssues{QualityIssue::overexposed};
    style_.openStyle();
    style_.chooseLook("pop");
    EXPECT_DOUBLE_EQ(style_.style().strength, 0.5) << "no session shot: no issues";

    // The shots are filled before the editor is reopened, so the preview is now the overexposed
    // one. The same look then drops from 0.5 to 0.4.
    host_.shots = {bright};
    style_.openStyle();
    style_.chooseLook("pop");
    EXPECT_DOUBLE_EQ(style_.suggestedStrength(), 0.4);
    // The photo is still marked overexposed, but the host now checks only for underexposure, so
    // the mark is ignored and 0.5 returns. An id without a preset gives full strength, 1.
    host_.checks = {QualityIssue::underexposed};
    style_.chooseLook("pop");
    EXPECT_DOUBLE_EQ(style_.suggestedStrength(), 0.5) << "only the issues the filter checks count";
    style_.chooseLook("gone");
    EXPECT_DOUBLE_EQ(style_.style().strength, 1);
}

TEST_F(BoothStyleTest, EditsAreClampedAndOnlyApplyKeepsThem)
{
    style_.openStyle();
    // An empty optional leaves that tone as it was, so exposure stays 0 while contrast 0.8 is held
    // at 0.5. A tone preview counts as dragging until another edit, here setBeauty(), ends it.
    style_.previewTone(std::nullopt, 0.8);
    EXPECT_DOUBLE_EQ(style_.style().contrast, 0.5);
    EXPECT_DOUBLE_EQ(style_.style().exposure, 0);
    EXPECT_TRUE(style_.styleDragging());
    style_.setBeauty("teethWhiten", 1.7);
    EXPECT_DOUBLE_EQ(style_.style().beautyOf("teethWhiten"), 1);
    EXPECT_FALSE(style_.styleDragging());
    style_.closeStyle();
    EXPECT_EQ(style_.style(), KioskStyle::initial()) << "closing discards the edits";
    // styleEdited() is true even though style() is back at the initial style, so it must not be
    // read as "there are unapplied edits".
    EXPECT_TRUE(style_.styleEdited());

    style_.openStyle();
    style_.setLookStrength(-2);
    // Applying also closes the editor, which is why the second applyStyle() and the closeStyle()
    // below send no notification.
    style_.applyStyle();
    EXPECT_DOUBLE_EQ(style_.appliedStyle().strength, 0);
    const int notified = host_.notifications;
    style_.applyStyle();
    style_.closeStyle();
    EXPECT_EQ(host_.notifications, notified) << "both do nothing while the editor is closed";
}

TEST_F(BoothStyleTest, StyledShotsGetTheLookToneAndBeauty)
{
    host_.presets = {Preset("warm", "Warm", PresetCategory::natural,
                            Adjustments{.exposure = 0.4, .contrast = 0.2, .temperature = 0.3})};
    const PhotoPtr photo = shot("a.jpg");
    // The photo's own exposure of 2 is replaced, not added to: the result is 0.4 * 0.5 + 0.1 =
    // 0.3. Only rotation and flip come through from the photo.
    photo->adjustments = Adjustments{.exposure = 2, .rotation = 1, .flipHorizontal = true};
    const KioskStyle chosen = KioskStyle::initial().copyWith({.lookId = "warm", .strength = 0.5, .exposure = 0.1});
    const Adjustments edits = style_.styled(*photo, chosen);
    EXPECT_DOUBLE_EQ(edits.exposure, 0.3);
    EXPECT_DOUBLE_EQ(edits.contrast, 0.1);
    EXPECT_DOUBLE_EQ(edits.temperature, 0.15);
    EXPECT_EQ(edits.rotation, 1) << "the look keeps the shot's own framing";
    EXPECT_TRUE(edits.flipHorizontal);
    EXPECT_DOUBLE_EQ(edits.skinSmooth, 0.6);
    EXPECT_EQ(style_.styled(*photo, chosen.copyWith({.lookId = "gone"})).temperature, 0) << "a missing look is none";
}

TEST_F(BoothStyleTest, StyleShotsRecordsABeautyStepOnlyWhenTheEditsChange)
{
    style_.setStyles(KioskStyle::initial());
    const PhotoPtr fresh = shot("fresh.jpg");
    const PhotoPtr done = shot("done.jpg");
    // This photo already holds exactly what styling would give it, so styleShots() has nothing to
    // change and adds no history step.
    done->adjustments = style_.styled(*done, style_.appliedStyle());
    style_.styleShots({fresh, done});
    EXPECT_EQ(fresh->adjustments, style_.styled(*fresh, style_.appliedStyle()));
    EXPECT_TRUE(labels(*fresh).contains("Beauty"));
    EXPECT_FALSE(labels(*done).contains("Beauty"));

    host_.presets = {Preset("soft", "Soft", PresetCategory::portrait, Adjustments{.exposure = 0.2})};
    style_.setStyles(KioskStyle::initial().copyWith({.lookId = "soft"}));
    const PhotoPtr looked = shot("looked.jpg");
    // The adjustments match but lookId is not set yet, so the look has to be recorded even without
    // a change of pixels.
    looked->adjustments = style_.styled(*looked, style_.appliedStyle());
    style_.styleShots({looked});
    EXPECT_EQ(looked->lookId, "soft") << "the look is still recorded";
    EXPECT_TRUE(labels(*looked).contains("Look: Soft"));
}

TEST_F(BoothStyleTest, OneRunPerPhotoAtATime)
{
    host_.booking = "B42";
    const PhotoPtr photo = shot("IMG_1.jpg");
    photo->adjustments = Adjustments{.skinSmooth = 0.6};
    // The gate is closed, so the first run is still under way when the second call comes; that
    // call must neither export nor add a run.
    style_.makeEdited(photo);
    style_.makeEdited(photo);
    EXPECT_TRUE(style_.styling(*photo));
    ASSERT_EQ(style_.stylingRuns().size(), 1);
    EXPECT_EQ(host_.exports, 1);

    // The future is copied out before the gate opens, because a finished run leaves stylingRuns().
    QFuture<void> run = style_.stylingRuns().first();
    host_.openGate();
    testing::await([](QFuture<void> f) -> QCoro::Task<> { co_await f; }(run));
    EXPECT_FALSE(style_.styling(*photo));
    ASSERT_EQ(host_.uploader_.queued.size(), 1);
    EXPECT_EQ(host_.uploader_.queued[0], *photo->exportedPath + " | " +
                                             editedKey(photo->path, photo->adjustments.toJsonText()) + " | " +
                                             photo->path);

    // A failed run is only logged, and the photo may be tried again.
    host_.exportFailure = "disk full";
    // openGate() put a new, closed gate in place, so this run waits as well and can be taken from
    // the list before it fails.
    style_.makeEdited(photo);
    EXPECT_EQ(host_.exports, 2);
    run = style_.stylingRuns().first();
    host_.openGate();
    testing::await([](QFuture<void> f) -> QCoro::Task<> { co_await f; }(run));
    EXPECT_EQ(host_.notes, QStringList{"Kiosk: could not save the edited copy of IMG_1.jpg (B42): disk full"});
    EXPECT_TRUE(style_.stylingRuns().isEmpty());
    EXPECT_EQ(host_.uploader_.queued.size(), 1);
}

} // namespace
} // namespace lumivare
