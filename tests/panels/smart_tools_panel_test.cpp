// The AI tools on the real library: the analysis banner's states and its process-wide results
// (a failure is not kept for later banners), the automatic colour with its busy state and its
// failure, and the sky and background edits with their resets.
#include "portrait_rig.h"

#include "support/untranslated_texts.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/face_picker.h"
#include "ui/panels/smart_tools_panel.h"
#include "ui/widgets/busy_button.h"

namespace lumivare::testing {
namespace {

// Opens the AI tools panel with a scripted analysis and, where a test needs it, a scripted
// automatic colour.
class SmartToolsPanelTest : public PortraitRig {
protected:
    ui::SmartToolsPanel &showTools(ui::AnalysisBanner::Analyze analyze, PhotoPtr photo = {},
                                   ui::SmartToolsPanel::AutoColor autoColor = {})
    {
        QWidget &window = openWindow(ui::Brightness::light, QSize(340, 1600));
        // An empty photo stands for the rig's own. An empty autoColor leaves the panel with the
        // controller's own correction, which the automatic colour test relies on for its failure.
        auto *panel = new ui::SmartToolsPanel(*controller_, photo ? photo : photo_, std::move(analyze),
                                              std::move(autoColor), clock_);
        window.layout()->addWidget(panel);
        drainEvents();
        return *panel;
    }
};

// The banner goes by the face count first and by the person's share of the picture when there is
// no face. A share of 0.06 counts as a person, while 0.05 still counts as nobody. The face picker
// needs at least two faces.
TEST_F(SmartToolsPanelTest, TheBannerSaysWhatTheAnalysisFound)
{
    struct Case {
        const char *name;
        AnalysisSummary summary;
        QString error;
        QString text;
        bool picker;
    };
    const Case cases[] = {
        {"failed",
         {},
         QStringLiteral("Engine not started"),
         QStringLiteral("AI unavailable: Engine not started"),
         false},
        {"one face", facesSummary(1), {}, QStringLiteral("1 face found"), false},
        {"two faces", facesSummary(2), {}, QStringLiteral("2 faces found"), true},
        {"a person without a face",
         {.personShare = 0.06},
         {},
         QStringLiteral("No face found: face tools have no effect"),
         false},
        {"nobody", {.personShare = 0.05}, {}, QStringLiteral("No person found in this photo"), false},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Results are kept per photo version for the whole process, so each case gets a photo of
        // its own; on a shared one, the "one face" result would also answer the cases after it.
        const PhotoPtr photo = addPhoto(QStringLiteral("case-%1.jpg").arg(n++));
        ui::SmartToolsPanel &panel = showTools(answering(c.summary, c.error), photo);
        EXPECT_EQ(panel.banner()->text(), c.text) << c.name;
        EXPECT_EQ(panel.banner()->picker() != nullptr, c.picker) << c.name;
        EXPECT_EQ(find<QWidget>(QStringLiteral("faces-all")) != nullptr, c.picker) << c.name;
    }
}

TEST_F(SmartToolsPanelTest, APhotoVersionIsAnalysedOnceAndAgainAfterItsPixelsChange)
{
    // This analysis stays suspended until `pending_` is fulfilled, which keeps the banner in its
    // analyzing state long enough to read it.
    showTools(waiting());
    EXPECT_EQ(find<QLabel>(QStringLiteral("analysis-banner-text"))->text(), QStringLiteral("Analyzing photo…"));
    pending_.start();
    pending_.addResult(facesSummary(2));
    pending_.finish();
    // The suspended analysis resumes through the event loop, so finishing the promise is not
    // enough: events must run until the picker appears.
    processEventsUntil([&] { return find<ui::FacePicker>(QStringLiteral("face-picker")) != nullptr; });
    EXPECT_EQ(find<QLabel>(QStringLiteral("analysis-banner-text"))->text(), QStringLiteral("2 faces found"));

    // Reopened on the same version: the stored result at once, no second analysis.
    ui::SmartToolsPanel &reopened = showTools(answering(facesSummary(1)));
    // The new panel was given an analysis that answers one face, so reading two proves the text
    // came from the stored result.
    EXPECT_EQ(reopened.banner()->text(), QStringLiteral("2 faces found"));
    EXPECT_EQ(analyses_, 1);

    // The photo is marked first and the change announced second, so whoever reacts to
    // sourceChanged already sees the new state.
    markErased(*photo_);
    controller_->library().sourceChanged(*photo_);
    drainEvents();
    EXPECT_EQ(reopened.banner()->text(), QStringLiteral("1 face found")) << "a new version is analysed anew";
    // Two calls in total: one for the first version, one for the new version, none for the
    // reopening in between.
    EXPECT_EQ(analyses_, 2);
}

TEST_F(SmartToolsPanelTest, AFailureIsAnalysedAgainByANewBannerButNotByARebuild)
{
    ui::SmartToolsPanel &first = showTools(answering({}, QStringLiteral("Engine not started")));
    EXPECT_EQ(first.banner()->state(), ui::AnalysisBanner::State::failed);
    store(photo_->adjustments.copyWith({.bgBlur = 0.2})); // the library notifies: the banner follows
    store(photo_->adjustments.copyWith({.bgBlur = 0.3}));
    EXPECT_EQ(first.banner()->text(), QStringLiteral("AI unavailable: Engine not started"));
    // Both stores made the banner follow the library, yet neither started the failed analysis
    // again. Retrying on each notification would run the analysis on every edit.
    EXPECT_EQ(analyses_, 1);

    // Same photo and same version as before: a kept failure would show here as the old error and a
    // count of 1.
    ui::SmartToolsPanel &later = showTools(answering(facesSummary(1)));
    EXPECT_EQ(analyses_, 2);
    EXPECT_EQ(later.banner()->text(), QStringLiteral("1 face found"));
}

// Sky and background edits share the history label "Background", so the label cannot tell the two
// resets apart; only the fields can.
TEST_F(SmartToolsPanelTest, TheSkyAndTheBackgroundResetOnlyTheirOwnFields)
{
    showTools(answering(facesSummary(1)));
    tap(QStringLiteral("sky-style-2"));
    EXPECT_EQ(photo_->adjustments.skyStyle, SkyStyle::sunset);
    EXPECT_EQ(lastLabel(), QStringLiteral("Background"));
    tap(QStringLiteral("bg-swatch-3"));
    EXPECT_EQ(photo_->adjustments.bgColor, 0xFF4A90D9);
    EXPECT_EQ(lastLabel(), QStringLiteral("Background"));
    // The first swatch is the one that removes the colour: 0 means the original background is
    // kept.
    tap(QStringLiteral("bg-swatch-0"));
    EXPECT_EQ(photo_->adjustments.bgColor, 0) << "Original";
    // Leaves a colour set, 0xFF101010, for the sky reset below to spare.
    tap(QStringLiteral("bg-swatch-4"));

    // Built on the current adjustments, so the sunset sky and the swatch colour chosen by the taps
    // are still there when the reset comes.
    store(photo_->adjustments.copyWith(
        {.bgBlur = 0.4, .bgLight = -0.3, .bgBalance = 0.2, .skyEnhance = 0.7, .bgBokeh = 0.5}));
    auto resetOf = [&](const QString &section) {
        QTest::mouseClick(find<QWidget>(section)->findChild<QAbstractButton *>(QStringLiteral("tool-section-reset")),
                          Qt::LeftButton);
        drainEvents();
    };
    resetOf(QStringLiteral("smart-section-sky"));
    EXPECT_DOUBLE_EQ(photo_->adjustments.skyEnhance, 0);
    EXPECT_EQ(photo_->adjustments.skyStyle, SkyStyle::none);
    EXPECT_DOUBLE_EQ(photo_->adjustments.bgBlur, 0.4);
    EXPECT_DOUBLE_EQ(photo_->adjustments.bgBokeh, 0.5);
    EXPECT_EQ(photo_->adjustments.bgColor, 0xFF101010);

    // The sky reset has just cleared both sky fields, so they are set again; otherwise the
    // background reset would have nothing to leave alone.
    store(photo_->adjustments.copyWith({.skyEnhance = 0.6, .skyStyle = SkyStyle::dusk}));
    resetOf(QStringLiteral("smart-section-background"));
    const Adjustments &a = photo_->adjustments;
    EXPECT_EQ(a.bgColor, 0);
    for (const double value : {a.bgBlur, a.bgLight, a.bgSaturation, a.bgClean, a.bgBalance, a.bgBokeh})
        EXPECT_DOUBLE_EQ(value, 0);
    EXPECT_DOUBLE_EQ(a.skyEnhance, 0.6);
    EXPECT_EQ(a.skyStyle, SkyStyle::dusk);
    EXPECT_EQ(lastLabel(), QStringLiteral("Background"));
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("sky-style-3"))->isChecked()) << "the chips follow in place";
    EXPECT_DOUBLE_EQ(find<ui::AdjustSlider>(QStringLiteral("bg-bokeh"))->value(), 0);
}

TEST_F(SmartToolsPanelTest, AutoColorIsBusyWhileItRunsAndSaysWhenItFails)
{
    // Without a running engine the controller's own correction fails.
    ui::SmartToolsPanel &panel = showTools(answering(facesSummary(1)));
    tap(QStringLiteral("smart-auto-color"));
    // The failure is reported by a toast some time after the tap, so its text is what the test
    // waits for.
    processEventsUntil([&] { return !toast().isEmpty(); });
    EXPECT_EQ(toast(), QStringLiteral("Auto color failed: Engine not started"));
    // A failure must also end the busy state, or the button would stay disabled and the user could
    // not try again.
    EXPECT_FALSE(panel.isBusy());
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("smart-auto-color"))->isEnabled());

    QPromise<void> done;
    // The scripted correction suspends on `done` and writes the exposure only after it finishes,
    // so the busy state can be checked while the work is still under way.
    ui::SmartToolsPanel &scripted = showTools(answering(facesSummary(1)), photo_, [&](PhotoPtr photo) -> QCoro::Task<> {
        QFuture<void> finished = done.future();
        co_await finished;
        controller_->library().setAdjustments(*photo, photo->adjustments.copyWith({.exposure = 0.3}),
                                              QStringLiteral("Auto color"));
    });
    done.start();
    tap(QStringLiteral("smart-auto-color"));
    // tap() has already drained the event loop, so the panel is busy because the correction is
    // waiting, not because events are outstanding. The disabled button keeps a second click from
    // starting another run.
    EXPECT_TRUE(scripted.isBusy());
    EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("smart-auto-color"))->isEnabled());
    done.finish();
    // The correction resumes through the event loop, and the busy state ends only after its edit
    // is stored, so the checks below need no further wait.
    processEventsUntil([&] { return !scripted.isBusy(); });
    EXPECT_EQ(lastLabel(), QStringLiteral("Auto color"));
    EXPECT_DOUBLE_EQ(photo_->adjustments.exposure, 0.3);
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("smart-auto-color"))->isEnabled());
}

TEST_F(SmartToolsPanelTest, EveryTextIsTranslated)
{
    // Two faces are the fewest that show the picker, so its texts are checked here too.
    const AnalysisSummary two = facesSummary(2);
    const QStringList left = untranslatedTexts(
        [&] { return std::make_unique<ui::SmartToolsPanel>(*controller_, photo_, answering(two), nullptr, clock_); },
        {}, QSize(340, 1600));
    EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
} // namespace lumivare::testing
