// The style step's screen and the in-session sheet over a real kiosk controller, clicked through
// the kiosk canvas, with renders the test answers itself.

#include "style_views_rig.h"

#include "booth/style/booth_style.h"
#include "kiosk/controls/kiosk_layout.h"
#include "kiosk/controls/kiosk_rendered_photo.h"
#include "kiosk/settings/kiosk_settings.h"
#include "kiosk/style/kiosk_style_views.h"
#include "kiosk/style/style_big_photo.h"
#include "kiosk/style/style_compare_preview.h"
#include "kiosk/style/style_editor.h"
#include "kiosk/style/style_look_controls.h"
#include "kiosk/style/style_look_tile.h"
#include "kiosk/style/style_panel.h"
#include "kiosk/style/style_screen.h"
#include "kiosk/style/style_slider.h"
#include "presets/preset_store.h"
#include "support/canvas_clicks.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSlider>
#include <QTest>

namespace lumivare::testing {
namespace {

class StyleEditorTest : public StyleViewsRig {
protected:
    // The tests call enterStyleStep() first, so the controller is already in the style step when
    // the screen is built on it.
    StyleScreen &showScreen(QSize window = {1280, 800})
    {
        auto *screen = new StyleScreen(kiosk(), caches());
        showOnCanvas(screen, window);
        return *screen;
    }
    // The label beside a slider is named after the slider's key with "-value" added.
    QString valueText(const QString &key) const { return keyedAs<QLabel>(key + "-value")->text(); }
    QSlider *slider(const QString &key) const { return keyedAs<QSlider>(key); }
    // Drags the slider through the positions, then lets it go.
    void drag(const QString &key, std::initializer_list<int> positions)
    {
        QSlider *moved = slider(key);
        // While the slider counts as down, each new position is a move of one drag; letting it up
        // again is the release.
        moved->setSliderDown(true);
        for (int position : positions) {
            moved->setSliderPosition(position);
            drainEvents(1);
        }
        moved->setSliderDown(false);
        drainEvents(1);
    }
    StyleBigPhoto *bigPhoto() const
    {
        // Looked up by name first, so a screen that has no photo yet gives null.
        return keyed("kiosk-style-big-photo") ? keyedAs<StyleBigPhoto>("kiosk-style-big-photo") : nullptr;
    }
    // Press and release are separate calls so that a test can check the screen while the photo is
    // held. The preview's name contains the photo's path, so a style photo has to be there
    // already.
    void pressPhoto(bool down)
    {
        QWidget *preview = keyed("kiosk-style-preview-" + kiosk().stylePhoto()->path);
        ASSERT_TRUE(preview);
        // The event goes to the canvas viewport at the preview's place on screen, so it takes the
        // same way in as a real press.
        const QPoint at = onScreenCentre(*canvas_, *preview);
        if (down)
            QTest::mousePress(canvas_->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseRelease(canvas_->viewport(), Qt::LeftButton, {}, at);
        drainEvents();
    }
};

TEST_F(StyleEditorTest, OfferedLooksNoLookAndTheSuggestion)
{
    // The third id belongs to no look and gets no tile, which leaves two.
    app_->kiosk().update({.lookIds = QStringList{"", "natural-clean", "no-such-look"}});
    enterStyleStep();
    showScreen();

    const QList<StyleLookTile *> tiles = canvas_->content()->findChildren<StyleLookTile *>();
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_EQ(tiles[0]->objectName(), "kiosk-look-original");
    EXPECT_EQ(tiles[0]->name(), "Original");
    EXPECT_EQ(tiles[1]->objectName(), "kiosk-look-natural-clean");
    EXPECT_EQ(tiles[1]->name(), app_->presets().byId("natural-clean")->name());
    EXPECT_TRUE(tiles[0]->chosen());
    // No photo yet: plain squares, nothing rendered.
    EXPECT_FALSE(tiles[0]->thumbnail());

    // The original look has no strength to set, so the value is a dash and the slider is off.
    EXPECT_EQ(valueText("kiosk-look-strength"), "–");
    EXPECT_FALSE(slider("kiosk-look-strength")->isEnabled());
    EXPECT_FALSE(keyed("kiosk-look-suggested")->isVisible());
    // The row keeps its height while the suggestion is hidden, so nothing below it jumps when the
    // suggestion appears.
    EXPECT_EQ(keyed("kiosk-look-suggestion")->height(), 30);

    click("kiosk-look-natural-clean");
    ASSERT_EQ(kiosk().style().lookId, "natural-clean");
    EXPECT_TRUE(tiles[1]->chosen());
    EXPECT_FALSE(tiles[0]->chosen());
    EXPECT_TRUE(slider("kiosk-look-strength")->isEnabled());
    EXPECT_EQ(keyed("kiosk-look-suggestion")->height(), 30);

    kiosk().setSuggestedStrength(0.70);
    struct Case {
        double strength;
        bool enabled;
    };
    // The button is off while the strength is practically the suggested one: 0.705 differs by
    // 0.005 and still counts as equal, while 0.05 to either side turns the button on.
    for (const Case c : {Case{0.70, false}, Case{0.705, false}, Case{0.75, true}, Case{0.65, true}}) {
        SCOPED_TRACE(c.strength);
        kiosk().setLookStrength(c.strength);
        auto *suggested = keyedAs<QAbstractButton>("kiosk-look-suggested");
        ASSERT_TRUE(suggested->isVisible());
        EXPECT_EQ(suggested->text(), "Suggested: 70%");
        EXPECT_EQ(suggested->isEnabled(), c.enabled);
    }
    // The last case left the strength at 0.65, so the button is on and the click has something to
    // change.
    click("kiosk-look-suggested");
    EXPECT_DOUBLE_EQ(kiosk().style().strength, 0.70);
    EXPECT_EQ(valueText("kiosk-look-strength"), "70%");
}

TEST_F(StyleEditorTest, SliderPositionsValueTextsAndWhatTheySend)
{
    enterStyleStep();
    showScreen();
    // The style value goes in through changes; slider is the value the row should then have, and
    // text is its label.
    struct Case {
        const char *name;
        KioskStyleChanges changes;
        const char *key;
        double slider;
        const char *text;
    };
    // Exposure is shown as it is, while contrast is doubled, since its range ends at 0.5: 0.25
    // puts the row at 0.5 and reads "+50". Beauty amounts have no sign, and a missing member
    // counts as zero here.
    const Case cases[] = {
        {"exposure -0.35", {.exposure = -0.35}, "kiosk-tone-exposure", -0.35, "-35"},
        {"exposure 0", {.exposure = 0.0}, "kiosk-tone-exposure", 0, "0"},
        {"exposure 0.05", {.exposure = 0.05}, "kiosk-tone-exposure", 0.05, "+5"},
        {"contrast 0.25", {.contrast = 0.25}, "kiosk-tone-contrast", 0.5, "+50"},
        {"contrast -0.5", {.contrast = -0.5}, "kiosk-tone-contrast", -1, "-100"},
        {"beauty 0.6", {.beauty = QMap<QString, double>{{"skinSmooth", 0.6}}}, "kiosk-skin", 0.6, "60"},
        {"beauty missing", {.beauty = QMap<QString, double>{}}, "kiosk-beauty-eyeBrighten", 0, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kiosk().setStyles(kiosk().style().copyWith(c.changes));
        // Refreshed by hand, so the rows have taken in the new style before they are read.
        keyedAs<StyleEditor>("kiosk-style-editor")->refresh();
        // The key names the inner QSlider; the row with the converted value is its parent.
        auto *row = qobject_cast<StyleSlider *>(slider(c.key)->parentWidget());
        ASSERT_TRUE(row);
        // The slider works in whole steps, so the value that comes back may differ slightly from
        // the one set.
        EXPECT_NEAR(row->value(), c.slider, 1e-3);
        EXPECT_EQ(valueText(c.key), c.text);
    }

    // Contrast at its bottom sends -0.5; a key press without a drag commits at once.
    kiosk().setStyles(KioskStyle::initial());
    // Home jumps to the lowest position, which is -1 on the row and half of that in the style.
    QTest::keyClick(slider("kiosk-tone-contrast"), Qt::Key_Home);
    EXPECT_DOUBLE_EQ(kiosk().style().contrast, -0.5);
    EXPECT_FALSE(kiosk().styleDragging());

    // A drag previews on every move and commits once on release.
    QSlider *exposure = slider("kiosk-tone-exposure");
    exposure->setSliderDown(true);
    // A step is 0.05 and position 20 is zero, so position 30 gives 10 × 0.05 = 0.5 and position 10
    // gives -0.5.
    exposure->setSliderPosition(30); // 0.5
    // The style already has the new value, but the drag is still open until the slider is let go.
    EXPECT_TRUE(kiosk().styleDragging());
    EXPECT_DOUBLE_EQ(kiosk().style().exposure, 0.5);
    EXPECT_EQ(valueText("kiosk-tone-exposure"), "+50");
    exposure->setSliderPosition(10); // -0.5
    EXPECT_DOUBLE_EQ(kiosk().style().exposure, -0.5);
    // The change notifies the editor, which must not set the slider again in the middle of the
    // drag.
    EXPECT_EQ(exposure->sliderPosition(), 10) << "a notification moved the slider under the finger";
    exposure->setSliderDown(false);
    EXPECT_FALSE(kiosk().styleDragging());
    EXPECT_DOUBLE_EQ(kiosk().style().exposure, -0.5);

    // Beauty sliders count in thousandths: 250 is a preview at 0.25, and the last position, 400,
    // is what stays.
    drag("kiosk-beauty-teethWhiten", {250, 400});
    EXPECT_NEAR(kiosk().style().beautyOf("teethWhiten"), 0.4, 1e-9);
    EXPECT_FALSE(kiosk().styleDragging());
}

TEST_F(StyleEditorTest, APointerDragThroughTheCanvasPreviewsThenCommits)
{
    enterStyleStep();
    showScreen();
    QSlider *exposure = slider("kiosk-tone-exposure");
    const QPoint handle = onScreenCentre(*canvas_, *exposure); // exposure 0 sits in the middle
    QTest::mousePress(canvas_->viewport(), Qt::LeftButton, {}, handle);
    // Moves the pointer 80 pixels to the right in four steps, letting the events run after each so
    // that they arrive as separate moves.
    for (int step = 1; step <= 4; ++step) {
        QTest::mouseMove(canvas_->viewport(), handle + QPoint(step * 20, 0));
        drainEvents(1);
    }
    EXPECT_TRUE(kiosk().styleDragging());
    // Only the direction is checked, since how much 80 pixels are worth depends on the slider's
    // width on the canvas.
    EXPECT_GT(kiosk().style().exposure, 0);
    QTest::mouseRelease(canvas_->viewport(), Qt::LeftButton, {}, handle + QPoint(80, 0));
    drainEvents();
    EXPECT_FALSE(kiosk().styleDragging());
    EXPECT_GT(kiosk().style().exposure, 0);
    EXPECT_EQ(valueText("kiosk-tone-exposure"), signedText(kiosk().style().exposure * 100));
}

TEST_F(StyleEditorTest, HoldingShowsTheOriginalAndLiveRendersFoldIntoOne)
{
    enterStyleStep();
    sampleArrives();
    showScreen();
    // The renders below are held until the test answers them. Each answer is a picture of another
    // colour, so the bytes on show tell which render they came from.
    const PhotoPtr photo = kiosk().stylePhoto();
    ASSERT_TRUE(photo);
    StyleBigPhoto *big = bigPhoto();
    ASSERT_TRUE(big);
    auto *label = keyedAs<StyleChip>("kiosk-look-compare-label");
    auto *hint = keyedAs<StyleChip>("kiosk-look-compare-hint");
    // Not changed yet and not held: no label, the hint.
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), "Hold the photo to see the original");

    // The settled photo through the large cache, keyed by the adjustments.
    ASSERT_TRUE(processEventsUntil([&] { return largeRenders_.held.size() == 1; }));
    // The settled picture is asked for at 1600, the live ones further down at 900.
    EXPECT_EQ(largeRenders_.held[0].size, 1600);
    EXPECT_EQ(largeRenders_.held[0].adjustments, kiosk().styled(*photo));
    const QByteArray first = HeldRenders::jpeg(Qt::red);
    HeldRenders::release(largeRenders_.held[0], first);
    ASSERT_TRUE(processEventsUntil([&] { return big->shownBytes() == first; }));

    // Held: the original, no hint, no live render even while a slider is dragged.
    pressPhoto(true);
    EXPECT_EQ(label->text(), "Original");
    EXPECT_TRUE(label->isVisible());
    EXPECT_FALSE(hint->isVisible());
    // The preview opens a drag while the photo is held. The original does not depend on the tone,
    // so no live render may start yet.
    kiosk().previewTone(0.4, std::nullopt);
    drainEvents();
    EXPECT_TRUE(live_.held.isEmpty());
    EXPECT_FALSE(big->live());
    ASSERT_TRUE(processEventsUntil([&] { return largeRenders_.held.size() == 2; }));
    // The original keeps the photo's geometry and drops the rest of its adjustments, so the
    // picture keeps its framing when the view switches.
    EXPECT_EQ(largeRenders_.held[1].adjustments, photo->adjustments.geometryOnly());
    const QByteArray original = HeldRenders::jpeg(Qt::white);
    HeldRenders::release(largeRenders_.held[1], original);
    ASSERT_TRUE(processEventsUntil([&] { return big->shownBytes() == original; }));
    pressPhoto(false);
    EXPECT_EQ(label->text(), "With your changes");
    EXPECT_TRUE(hint->isVisible());
    // The drag opened during the hold is still going on, so letting go of the photo switches
    // straight to live renders.
    EXPECT_TRUE(big->live());

    // Let go: one live render at 900; moves during it fold into one more with the last value.
    ASSERT_TRUE(processEventsUntil([&] { return live_.held.size() == 1; }));
    EXPECT_EQ(live_.held[0].size, 900);
    // Three moves come in while the first live render is still unanswered, so the number of
    // requests must stay at one.
    kiosk().previewTone(0.5, std::nullopt);
    kiosk().previewTone(0.6, std::nullopt);
    kiosk().previewTone(0.7, std::nullopt);
    drainEvents();
    EXPECT_EQ(live_.held.size(), 1);
    const QByteArray liveImage = HeldRenders::jpeg(Qt::green);
    HeldRenders::release(live_.held[0], liveImage);
    ASSERT_TRUE(processEventsUntil([&] { return live_.held.size() == 2; }));
    // Answering the first render starts the second with the newest tone, 0.7; 0.5 and 0.6 are
    // never rendered. The expected value comes from styled(), which also takes in the photo's own
    // adjustments.
    EXPECT_DOUBLE_EQ(live_.held[1].adjustments.exposure, kiosk().styled(*photo).exposure);
    EXPECT_DOUBLE_EQ(kiosk().style().exposure, 0.7);
    // The finished live picture is shown although the tone has moved on, so the photo keeps
    // changing during a long drag.
    ASSERT_TRUE(processEventsUntil([&] { return big->shownBytes() == liveImage; }));

    // Released while the second live render runs: its image never shows, the cached one does.
    kiosk().setTone(0.7, std::nullopt);
    drainEvents();
    EXPECT_FALSE(big->live());
    HeldRenders::release(live_.held[1], HeldRenders::jpeg(Qt::blue));
    drainEvents(20);
    EXPECT_EQ(big->shownBytes(), liveImage);
    // The loop has stopped: the late answer does not start a third live render.
    EXPECT_EQ(live_.held.size(), 2);
    ASSERT_TRUE(processEventsUntil([&] { return largeRenders_.held.size() >= 3; }));
    // The newest request is the one for the committed style; the earlier two were for the first
    // style and the original.
    HeldRender &settled = largeRenders_.held.last();
    EXPECT_EQ(settled.adjustments, kiosk().styled(*photo));
    const QByteArray cached = HeldRenders::jpeg(Qt::yellow);
    HeldRenders::release(settled, cached);
    ASSERT_TRUE(processEventsUntil([&] { return big->shownBytes() == cached; }));
}

TEST_F(StyleEditorTest, FailedRendersKeepThePictureAndAnswersAfterTheViewAreDropped)
{
    enterStyleStep();
    sampleArrives();
    showScreen();
    StyleBigPhoto *big = bigPhoto();
    ASSERT_TRUE(processEventsUntil([&] { return largeRenders_.held.size() == 1; }));
    const QByteArray first = HeldRenders::jpeg(Qt::red);
    HeldRenders::release(largeRenders_.held[0], first);
    // The red picture has to be on show before anything fails, as it is the one the failures must
    // leave in place.
    ASSERT_TRUE(processEventsUntil([&] { return big->shownBytes() == first; }));

    // A failed live render ends its loop and leaves the picture; the next move starts a new one.
    kiosk().previewTone(0.3, std::nullopt);
    ASSERT_TRUE(processEventsUntil([&] { return live_.held.size() == 1; }));
    HeldRenders::fail(live_.held[0]);
    drainEvents();
    // Were the view still marked as rendering, the next move would wait for an answer that never
    // comes.
    EXPECT_FALSE(big->rendering());
    EXPECT_EQ(big->shownBytes(), first);
    kiosk().previewTone(0.35, std::nullopt);
    ASSERT_TRUE(processEventsUntil([&] { return live_.held.size() == 2; }));

    // A failed cached render leaves the picture too.
    kiosk().setTone(0.35, std::nullopt);
    // The commit asks the large cache for the new style, which is the second request after the
    // settled picture from the start.
    ASSERT_TRUE(processEventsUntil([&] { return largeRenders_.held.size() == 2; }));
    HeldRenders::fail(largeRenders_.held[1]);
    drainEvents();
    EXPECT_EQ(big->shownBytes(), first);

    // Answers that arrive after the screen has gone find nothing to show.
    kiosk().previewTone(0.5, std::nullopt);
    drainEvents();
    // Destroys the view while renders it asked for are still open.
    canvas_.reset();
    // Requests answered or failed earlier are skipped, because a promise can be finished only
    // once.
    for (HeldRender &render : live_.held)
        if (!render.answer->future().isFinished())
            HeldRenders::release(render, first);
    for (HeldRender &render : largeRenders_.held)
        if (!render.answer->future().isFinished())
            HeldRenders::release(render, first);
    // Lets the late answers be delivered. There is no check after this: the test passes if nothing
    // reaches for the destroyed view.
    drainEvents(20);
}

TEST_F(StyleEditorTest, TilesRenderTheLookAtFullStrengthOnThePhotosGeometry)
{
    app_->kiosk().update({.lookIds = QStringList{"", "natural-clean"}});
    enterStyleStep();
    sampleArrives();
    kiosk().chooseLook("natural-clean");
    // A strength well below full, so a tile that followed the guest's strength would ask for other
    // adjustments than those expected below.
    kiosk().setLookStrength(0.3);
    showScreen();
    const PhotoPtr photo = kiosk().stylePhoto();
    auto *tile = keyedAs<StyleLookTile>("kiosk-look-natural-clean");
    ASSERT_TRUE(tile->thumbnail());
    // The key contains both the photo and the look, so another photo or another look gets a render
    // of its own.
    EXPECT_EQ(tile->thumbnail()->renderKey(), "kiosk-look:" + photo->path + ":natural-clean");
    // One render for the original and one for the offered look.
    ASSERT_TRUE(processEventsUntil([&] { return smallRenders_.held.size() == 2; }));
    const Adjustments geometry = photo->adjustments.geometryOnly();
    // The expected request is the preset as it was saved, with crop, frame, rotation and flips
    // taken from the photo.
    const Adjustments look = app_->presets()
                                 .byId("natural-clean")
                                 ->adjustments()
                                 .copyWith({.crop = geometry.crop,
                                            .frame = geometry.frame,
                                            .rotation = geometry.rotation,
                                            .flipHorizontal = geometry.flipHorizontal,
                                            .flipVertical = geometry.flipVertical});
    // The tiles may ask in either order, so the requests are collected and searched.
    QList<Adjustments> asked;
    for (const HeldRender &render : smallRenders_.held)
        asked.append(render.adjustments);
    EXPECT_TRUE(asked.contains(geometry));
    EXPECT_TRUE(asked.contains(look));
    // Editing strength or tone re-renders no tile.
    kiosk().setLookStrength(0.8);
    kiosk().setTone(0.2, 0.1);
    drainEvents();
    EXPECT_EQ(smallRenders_.held.size(), 2);
}

TEST_F(StyleEditorTest, SamplingTheMessagesAndTheSampleButton)
{
    enterStyleStep();
    showScreen();
    // The label is looked up once and used again at the end, after a photo has come and gone.
    auto *text = keyedAs<QLabel>("kiosk-style-no-photo-text");
    EXPECT_EQ(text->text(), "Getting a picture from the camera…");
    EXPECT_FALSE(keyed("kiosk-style-sample")->isEnabled());

    sampleArrives();
    EXPECT_FALSE(keyed("kiosk-style-no-photo")->isVisible());
    EXPECT_TRUE(keyed("kiosk-style-preview-" + kiosk().stylePhoto()->path));
    ASSERT_TRUE(keyed("kiosk-style-sample")->isEnabled());
    // Counted before the click, because the first sample may have made captures of its own.
    const int captures = host_.callCount("capture");
    click("kiosk-style-sample");
    EXPECT_TRUE(kiosk().sampling());
    EXPECT_FALSE(keyed("kiosk-style-sample")->isEnabled());
    // The shot is sent only after the new capture has been asked for, so that it answers this
    // request.
    ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("capture") == captures + 1; }));
    host_.sendShot(writeJpeg(home_.filePath("DSC_9001.jpg")));
    ASSERT_TRUE(processEventsUntil([&] { return !kiosk().sampling(); }));
    drainEvents();
    // A new photo gets a fresh compare view.
    EXPECT_TRUE(keyed("kiosk-style-preview-" + kiosk().stylePhoto()->path));

    kiosk().setStylePhoto(nullptr);
    // With the photo taken away and no sampling going on, the message is the one for a camera that
    // gave nothing.
    keyedAs<StyleEditor>("kiosk-style-editor")->refresh();
    EXPECT_EQ(text->text(), "No picture from the camera yet. You can still pick a style.");

    // The last sample is put back as the style photo before the step is left.
    kiosk().setStylePhoto(kiosk().sample());
    click("kiosk-style-start");
    ASSERT_TRUE(processEventsUntil([&] { return kiosk().step() == KioskStep::shooting; }));
}

TEST_F(StyleEditorTest, PortraitFromMoreThanATenthTallerThanWide)
{
    enterStyleStep();
    struct Case {
        QSize area;
        bool portrait;
        int columns;
    };
    // 1100 by 1000 is exactly a tenth taller and still counts as landscape with five columns; 1150
    // is past the limit and gets eight.
    for (const Case c : {Case{{1000, 1100}, false, 5}, Case{{1000, 1150}, true, 8}}) {
        SCOPED_TRACE(c.area.height());
        KioskStyleViews views(kiosk());
        auto *page = new QWidget;
        auto *editor = new StyleEditor(views, caches(), {}, {}, page);
        // The size is given to the editor directly, so the case does not depend on how the canvas
        // lays out the page.
        editor->setGeometry(QRect(QPoint(0, 0), c.area));
        showOnCanvas(page, {1280, 1600});
        EXPECT_EQ(editor->portrait(), c.portrait);
        ASSERT_TRUE(editor->lookControls());
        EXPECT_EQ(editor->lookControls()->columns(), c.columns);
        // Takes the page down while views, which the editor was built on, still exists; views goes
        // at the end of the loop body.
        canvas_.reset();
    }
}

TEST_F(StyleEditorTest, TheSheetCancelsAndApplies)
{
    enterStyleStep();
    sampleArrives();
    // The sheet belongs to the running session, so the controller has to reach the shooting step
    // before it is opened.
    await(kiosk().beginShooting());
    ASSERT_EQ(kiosk().step(), KioskStep::shooting);
    // Apply comes last because its 0.25 stays in the applied style, where the two ways of closing
    // without applying expect 0.0.
    for (const char *action : {"kiosk-style-cancel", "kiosk-style-close", "kiosk-style-apply"}) {
        SCOPED_TRACE(action);
        kiosk().openStyle();
        ASSERT_TRUE(kiosk().styleOpen());
        showOnCanvas(new StylePanel(kiosk(), caches()));
        EXPECT_TRUE(keyed("kiosk-style-panel"));
        // The step's screen has a button for taking a new sample; the sheet does not.
        EXPECT_FALSE(keyed("kiosk-style-sample"));
        kiosk().setTone(0.25, std::nullopt);
        click(action);
        EXPECT_FALSE(kiosk().styleOpen());
        // One side is made a std::string so that the texts are compared and not the addresses of
        // two literals.
        EXPECT_DOUBLE_EQ(kiosk().appliedStyle().exposure, action == std::string("kiosk-style-apply") ? 0.25 : 0.0);
    }
}

} // namespace
} // namespace lumivare::testing
