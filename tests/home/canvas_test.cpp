// The retouch canvas on the real library and the scripted camera: what the viewer is given in each
// state, the zoom, the zoom bar, the layers and the live view.
#include "home_rig.h"

#include "base/errors.h"
#include "camera/camera_service.h"
#include "camera/shutter.h"
#include "camera/tether_settings.h"
#include "editing/eraser_controller.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "ui/home/canvas_rules.h"
#include "ui/home/photo_aspect.h"
#include "ui/home/retouch_canvas.h"
#include "ui/home/zoom_bar.h"
#include "ui/panels/liquify_controller.h"
#include "ui/viewer/histogram_card.h"
#include "ui/viewer/photo_viewer.h"
#include "ui/viewer/zoom_controller.h"
#include "ui/widgets/live_view_image.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// The size is the longer side times pixel ratio times zoom, rounded up to a multiple of 800 and
// then held within the limits. For 300x900 at ratio 1 that is 900, rounded to 1600 and lifted to
// 1800, so the lower limit is itself no multiple of 800.
TEST(CanvasRules, PreviewsComeInStepsOf800Within1800To12000)
{
    // `area` is in logical pixels, `ratio` is the device pixel ratio and `expected` is the
    // preview's long side in pixels.
    struct Case {
        QSizeF area;
        qreal ratio;
        double zoom;
        int expected;
    };
    const Case cases[] = {
        {{1000, 700}, 2, 1, 2400},    // 2000 rounded up to a step
        {{1000, 700}, 2, 1.05, 2400}, // not yet zoomed
        {{1000, 700}, 2, 1.1, 2400},  // 2200
        {{1000, 700}, 2, 1.3, 3200},  // 2600
        {{1000, 700}, 2, 6, 12000},   // 12000 exactly
        {{1000, 700}, 2, 8, 12000},   // capped
        {{300, 900}, 1, 1, 1800},     // the long side is the height; never below 1800
        {{0, 0}, 1, 1, 1800},
    };
    for (const Case &c : cases)
        EXPECT_EQ(previewSizeFor(c.area, c.ratio, c.zoom), c.expected)
            << c.area.width() << "x" << c.area.height() << " dpr " << c.ratio << " zoom " << c.zoom;
}

// The transform moves a point p to c + z * (p - c), where c is the canvas centre and z the clamped
// zoom. At 2.5 the point (600, 300) lands on x = 500 + 2.5 * 100 = 750, while the centre stays at
// 500.
TEST(CanvasRules, TheZoomIsClampedAndKeepsTheCanvasCentreInPlace)
{
    const QSize canvas(1000, 600);
    // Pairs of the zoom asked for and the zoom expected: 0.5 is raised to 1 and 20 is lowered to
    // 8.
    for (const auto &[asked, zoom] :
         {std::pair{0.5, 1.0}, std::pair{1.0, 1.0}, std::pair{2.5, 2.5}, std::pair{8.0, 8.0}, std::pair{20.0, 8.0}}) {
        const QMatrix4x4 transform = zoomAbout(asked, canvas);
        // QMatrix4x4 stores floats, yet an exact comparison holds because 1, 2.5 and 8 have exact
        // float values. The mapped point below gets a tolerance instead.
        EXPECT_DOUBLE_EQ(zoomOf(transform), zoom) << asked;
        EXPECT_EQ(transform.map(QPointF(500, 300)), QPointF(500, 300)) << asked;
        // A point off the centre moves away from it by the zoom.
        EXPECT_NEAR(transform.map(QPointF(600, 300)).x(), 500 + 100 * zoom, 1e-3) << asked;
    }
}

TEST(CanvasRules, UnderAToolThePhotoIsTheSourcePictureTheToolPaintsOn)
{
    // Every field that a tool must reset has a value other than its default here; a field left at
    // its default would pass even if it were not reset.
    const Adjustments edited{.exposure = 0.5,
                             .crop = CropRatio::r1x1,
                             .frame = {0.1, 0.1, 0.5, 0.5},
                             .rotation = 1,
                             .flipHorizontal = true,
                             .flipVertical = true,
                             .angle = 7,
                             .liquify = true,
                             .perspectiveV = 0.5,
                             .perspectiveH = -0.3,
                             .lensDistortion = 0.2};
    for (const bool eraser : {true, false}) {
        SCOPED_TRACE(eraser ? "eraser" : "liquify");
        // Exactly one tool is on in each round, so the two rounds differ in what happens to the
        // stored liquify.
        const Adjustments shown = viewerAdjustments(edited, ViewerMode{.eraser = eraser, .liquify = !eraser});
        EXPECT_EQ(shown.crop, CropRatio::original);
        EXPECT_TRUE(shown.frame.isEmpty());
        EXPECT_EQ(shown.rotation, 0);
        EXPECT_FALSE(shown.flipHorizontal);
        EXPECT_FALSE(shown.flipVertical);
        EXPECT_EQ(shown.angle, 0);
        EXPECT_EQ(shown.perspectiveV, 0);
        EXPECT_EQ(shown.perspectiveH, 0);
        EXPECT_EQ(shown.lensDistortion, 0);
        // The stored liquify would move the eraser's strokes off the picture; liquify itself works
        // on the liquified picture.
        EXPECT_EQ(shown.liquify, !eraser);
        // Exposure changes colours and not positions, so it can stay without shifting the strokes
        // against the picture.
        EXPECT_EQ(shown.exposure, 0.5) << "the tones stay";
    }
}

// Runs the page on a manual clock and a scripted camera. State written directly needs
// page.refresh(), and work that is queued needs drainEvents() before the canvas is examined.
class Canvas : public HomeRig {
protected:
    // Selects a.jpg, the older of the two photos, so that the selected photo and the newest one
    // are different and a mix-up of the two shows.
    HomePage &pageWithPhoto(const Adjustments &adjustments = {})
    {
        // Older than the clock, so that a new shot is the newest photo.
        for (const auto &[name, day] : {std::pair{"a.jpg", 1}, std::pair{"b.jpg", 2}}) {
            QFile file(makeImage(photosDir(), QString::fromLatin1(name)));
            EXPECT_TRUE(file.open(QIODevice::ReadWrite));
            EXPECT_TRUE(file.setFileTime(QDateTime(QDate(2025, 6, day), QTime(10, 0), Qt::UTC),
                                         QFileDevice::FileModificationTime));
        }
        // The page is shown after both files exist with their final times, so selecting by path
        // finds the photo.
        HomePage &page = showPage();
        library().select(photosDir() + "/a.jpg");
        library().setAdjustments(*library().selected(), adjustments, QStringLiteral("Edit"));
        drainEvents();
        return page;
    }
    // The canvas of the layout shown (the other layout has its own).
    RetouchCanvas &canvas()
    {
        const bool wide = page_->layoutShown() == HomeLayout::wide;
        return *page_->findChild<QWidget *>(wide ? "home-canvas" : "home-compact-canvas")->findChild<RetouchCanvas *>();
    }
    // Null during live view. The canvas swaps its viewer and its live view, so fetch it again
    // after each change and do not keep the pointer.
    PhotoViewer *viewer() { return canvas().viewer(); }
    // False for a widget that does not exist as well as for a hidden one; the tests do not depend
    // on which way the canvas removes a layer.
    bool shown(const char *name)
    {
        auto *widget = canvas().findChild<QWidget *>(name);
        return widget && widget->isVisible();
    }
    // The assertion leaves this helper and not the calling test, so callers still examine the live
    // view themselves. The drain lets the canvas react to the camera.
    void startLive()
    {
        await(controller().camera().startLiveView(true));
        ASSERT_TRUE(controller().camera().liveViewActive());
        drainEvents();
    }
};

TEST_F(Canvas, TheViewerIsGivenWhatEachStateOfTheWindowShows)
{
    // Exposure marks the edited look and the other fields mark the geometry, so the table can tell
    // which part of the edits reached the viewer.
    const Adjustments edited{.exposure = 0.5,
                             .crop = CropRatio::r1x1,
                             .rotation = 1,
                             .angle = 4,
                             .liquify = true,
                             .perspectiveV = 0.5,
                             .lensDistortion = 0.2};
    HomePage &page = pageWithPhoto(edited);
    page._setZoom(2);
    // One row sets some state and lists what the viewer and the layers must then show. `neutral`
    // expects default adjustments, `compare` and `zoom` say what the viewer is handed, and `tag`
    // and `bar` say which layers are visible.
    struct Case {
        const char *name;
        std::function<void(HomeState &)> set;
        bool neutral;
        bool whole; // uncropped, unturned, uncorrected
        bool compare;
        bool zoom;
        bool tag;
        bool bar;
        // Matched against the first 7 characters of the overlay's key. That is the full length of
        // "liquify", so anything its key carries after the name is ignored, while "eraser" with 6
        // characters must be the whole key or differ in the seventh.
        std::optional<QString> overlay;
    };
    // The rows also fix which state wins. Showing the original beats comparing, so compare is set
    // there but expected false; an active tool beats both.
    const Case cases[] = {
        {"plain", [](HomeState &) {}, false, false, false, true, false, true, {}},
        {"compare", [](HomeState &s) { s.compare = true; }, false, false, true, true, false, true, {}},
        {"show original",
         [](HomeState &s) { s.showOriginal = s.compare = true; },
         true,
         false,
         false,
         true,
         true,
         true,
         {}},
        {"peeking", [](HomeState &s) { s.peeking = s.compare = true; }, true, false, false, true, true, true, {}},
        {"eraser",
         [&](HomeState &s) {
             // Both flags are set on purpose: under the eraser the viewer must still get the
             // edited tones, no comparison and no original tag.
             s.compare = s.showOriginal = true;
             s.eraser->setActive(true, photosDir() + "/a.jpg");
         },
         false, true, false, false, false, false, QStringLiteral("eraser")},
        {"liquify",
         [&](HomeState &s) {
             // Liquify needs the path of its photo as well as a controller, and the path is that
             // of the selected photo.
             s.compare = true;
             s.liquifyPath = photosDir() + "/a.jpg";
             s.liquify = std::make_unique<LiquifyController>(library().selected(), std::nullopt, 4.0 / 3);
         },
         false, true, false, false, false, false, QStringLiteral("liquify")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one page, so whatever an earlier row may have switched on is cleared
        // before the next one sets its own.
        HomeState &state = page.state();
        state.compare = state.showOriginal = state.peeking = false;
        state.eraser->setActive(false);
        state.liquifyPath.reset();
        state.liquify.reset();
        c.set(state);
        page.refresh();
        drainEvents();
        // Asserted before the inputs are read, because the reference taken next would otherwise
        // come from a null viewer.
        ASSERT_NE(viewer(), nullptr);
        const PhotoViewerInputs &inputs = viewer()->inputs();
        EXPECT_EQ(inputs.photoPath, photosDir() + "/a.jpg");
        // A neutral row compares the whole set with the defaults. In the others an exposure of 0.5
        // is enough to prove that the edits arrived.
        if (c.neutral)
            EXPECT_EQ(inputs.adjustments, Adjustments::defaults());
        else
            EXPECT_EQ(inputs.adjustments.exposure, 0.5);
        EXPECT_EQ(inputs.adjustments.crop,
                  c.whole ? CropRatio::original : (c.neutral ? CropRatio::original : CropRatio::r1x1));
        if (c.whole) {
            EXPECT_EQ(inputs.adjustments.rotation, 0);
            EXPECT_EQ(inputs.adjustments.angle, 0);
            EXPECT_EQ(inputs.adjustments.perspectiveV, 0);
            EXPECT_EQ(inputs.adjustments.lensDistortion, 0);
        }
        // An empty optional is unequal to any string, so the plain and compare rows expect the
        // stored liquify to be kept. It is absent in the neutral rows, which show defaults, and
        // under the eraser.
        EXPECT_EQ(inputs.adjustments.liquify, !c.neutral && c.overlay != QStringLiteral("eraser"))
            << "no stored liquify under the eraser";
        EXPECT_EQ(inputs.compare, c.compare);
        EXPECT_EQ(inputs.zoom != nullptr, c.zoom);
        // The liquify layer's key also names its session.
        EXPECT_EQ(inputs.overlay ? std::optional<QString>(inputs.overlay->key.left(7)) : std::nullopt, c.overlay);
        // The viewer gets the liquify controller in that one mode, so it cannot bend the picture
        // in another.
        EXPECT_EQ(inputs.liquify != nullptr, c.overlay == QStringLiteral("liquify"));
        EXPECT_EQ(shown("original-tag"), c.tag);
        EXPECT_EQ(shown("zoom-bar"), c.bar);
    }
}

TEST_F(Canvas, TheZoomBarReadsAndSetsTheZoomAboutTheCanvasCentre)
{
    HomePage &page = pageWithPhoto();
    auto *bar = canvas().findChild<ZoomBar *>("zoom-bar");
    ASSERT_NE(bar, nullptr);
    auto *out = bar->findChild<QToolButton *>("zoom-out");
    auto *in = bar->findChild<QToolButton *>("zoom-in");
    auto *label = bar->findChild<QPushButton *>("zoom-label");
    // `zoom` is the value asked for, before clamping; the other fields are what the bar must show
    // for it.
    struct Case {
        double zoom;
        const char *label;
        bool outEnabled;
        bool inEnabled;
    };
    // The label and the buttons have different tolerances. At 1.0005 the label still reads "Fit"
    // although zooming out is already possible, and at 1.004 it rounds to "100%". A request for 30
    // ends at 8, where zooming in is disabled.
    for (const Case &c : {Case{1, "Fit", false, true}, Case{1.0005, "Fit", true, true}, Case{1.004, "100%", true, true},
                          Case{2.5, "250%", true, true}, Case{8, "800%", true, false}, Case{30, "800%", true, false}}) {
        SCOPED_TRACE(c.zoom);
        page._setZoom(c.zoom);
        drainEvents();
        EXPECT_EQ(label->text(), QString::fromLatin1(c.label));
        EXPECT_EQ(out->isEnabled(), c.outEnabled);
        EXPECT_EQ(in->isEnabled(), c.inEnabled);
        // The centre comes from the size held in the page's state, the same size the zoom is
        // computed from. The end of the loop then compares that size with the real canvas.
        const QSize size = page.state().canvasSize;
        const QPointF centre(size.width() / 2.0, size.height() / 2.0);
        const QPointF mapped = page.state().zoom->value().map(centre);
        EXPECT_NEAR(mapped.x(), centre.x(), 1e-3);
        EXPECT_NEAR(mapped.y(), centre.y(), 1e-3);
        // The viewer's zoom follows the window's.
        EXPECT_NEAR(canvas().zoom().scale(), std::clamp(c.zoom, 1.0, 8.0), 1e-6);
    }
    EXPECT_EQ(page.state().canvasSize, canvas().size()) << "recorded at layout";
    // If the placeholder size were still in use, the zoom would turn about a point that is not the
    // middle of the visible canvas.
    EXPECT_NE(page.state().canvasSize, kCanvasSizeBeforeLayout);

    // A step is a factor of 1.25: 2 becomes 2.5, and two steps out give 2 and then 1.6. The
    // zoom-in button was disabled at 800% just before, and there is no drain here, so the bar has
    // to follow the zoom at once for the click to work.
    page._setZoom(2);
    QTest::mouseClick(in, Qt::LeftButton);
    EXPECT_NEAR(zoomOf(page.state().zoom->value()), 2.5, 1e-6);
    QTest::mouseClick(out, Qt::LeftButton);
    QTest::mouseClick(out, Qt::LeftButton);
    EXPECT_NEAR(zoomOf(page.state().zoom->value()), 1.6, 1e-6);
    // The slider counts in percent, so 400 stands for a zoom of 4.
    bar->findChild<QSlider *>("zoom-slider")->setValue(400);
    EXPECT_NEAR(zoomOf(page.state().zoom->value()), 4, 1e-6);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(page.state().zoom->value(), QMatrix4x4()) << "a tap on the label fits";

    // The previews grow with the zoom; another photo and the eraser entry fit again.
    const int fitted = viewer()->inputs().previewSize;
    page._setZoom(6);
    drainEvents();
    EXPECT_GT(viewer()->inputs().previewSize, fitted);
    // The zoom is expected back at the identity right after the selection, with no events drained
    // in between.
    library().select(photosDir() + "/b.jpg");
    EXPECT_EQ(page.state().zoom->value(), QMatrix4x4());
    page._setZoom(3);
    // Entering the eraser from a zoom of 3 must fit too, since the viewer gets no zoom of its own
    // from the page under a tool.
    page._select(StudioPanel::eraser);
    EXPECT_EQ(page.state().zoom->value(), QMatrix4x4());
}

// _rendered() starts a computation that ends later through the event loop, and histogramBusy marks
// the time between. The steps are in order: off, a failing picture, a picture while busy, then a
// good one.
TEST_F(Canvas, TheHistogramComesFromTheRenderedPreviewOneAtATime)
{
    HomePage &page = pageWithPhoto();
    QImage image(32, 16, QImage::Format_RGB32);
    // White puts the pixels at the top of the luminance range, so the last bin must be filled
    // further down.
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");

    canvas()._rendered(bytes);
    EXPECT_FALSE(page.state().histogramBusy) << "ignored while the histogram is off";
    // The flag alone is enough for _rendered() to accept a picture; no refresh is needed for that.
    page.state().showHistogram = true;
    canvas()._rendered(QByteArray("not a picture"));
    EXPECT_TRUE(page.state().histogramBusy);
    canvas()._rendered(bytes); // skipped: one computation at a time
    // Busy has to end after a failure as well, or no later picture would be accepted.
    ASSERT_TRUE(processEventsUntil([&] { return !page.state().histogramBusy; }));
    // This also proves that the good picture sent meanwhile was dropped: had it been queued or
    // computed, a histogram would be here.
    EXPECT_FALSE(page.state().histogram.has_value()) << "a failure is ignored";

    canvas()._rendered(bytes);
    ASSERT_TRUE(processEventsUntil([&] { return !page.state().histogramBusy; }));
    ASSERT_TRUE(page.state().histogram.has_value());
    EXPECT_GT(page.state().histogram->luminance.back(), 0);
    ASSERT_TRUE(shown("histogram-card"));
    const QRect card = canvas().findChild<QWidget *>("histogram-card")->geometry();
    // QRect's right edge is the last pixel inside, hence the 1 taken off. With a canvas 800 wide
    // and an inset of 10 the corner would lie at x = 789.
    EXPECT_EQ(card.topRight(),
              QPoint(canvas().width() - 1 - RetouchCanvas::kHistogramInset, RetouchCanvas::kHistogramInset));
    EXPECT_EQ(card.width(), HistogramCard::kWidth);
    // Turning it off hides the card but leaves the data, so the card has something to show when it
    // is turned on again.
    page.state().showHistogram = false;
    page.refresh();
    EXPECT_FALSE(shown("histogram-card"));
    EXPECT_TRUE(page.state().histogram.has_value()) << "kept when turned off";
}

TEST_F(Canvas, LiveViewWhileRunningTheNewestPhotoDuringAHoldAndTheStopButtonStopsIt)
{
    HomePage &page = pageWithPhoto();
    // Set before the live view starts, so the first mirroring shown comes from the settings and
    // not from a click.
    controller().tether().setMirror(true);
    startLive();
    LiveViewImage *live = canvas().liveView();
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(live->isVisible());
    // The live view takes the place of the viewer; the two are not both present.
    EXPECT_EQ(viewer(), nullptr);
    EXPECT_TRUE(live->mirror()) << "the tether settings' mirror";
    EXPECT_TRUE(live->grid());
    EXPECT_TRUE(shown("zoom-bar")) << "the layers follow the selected photo";

    QWidget *mirror = canvas().findChild<QWidget *>("live-mirror");
    ASSERT_NE(mirror, nullptr);
    // Its parent is the group of live buttons, whose place in the canvas is compared further down.
    QWidget *controls = mirror->parentWidget();
    // The settings say mirrored, so one click must store false in the window's own state and turn
    // the picture back.
    QTest::mouseClick(mirror, Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(page.state().liveMirror, false) << "the opposite of the mirroring shown";
    EXPECT_FALSE(canvas().liveView()->mirror());
    QTest::mouseClick(canvas().findChild<QWidget *>("live-grid"), Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(page.state().liveGrid);
    EXPECT_FALSE(canvas().liveView()->grid());
    // The picture area leaves 16 pixels on every side, and the buttons are inset from that area
    // and not from the canvas edge.
    const QRect inner = canvas().rect().adjusted(16, 16, -16, -16);
    EXPECT_EQ(controls->geometry().right(), inner.right() - RetouchCanvas::kControlsInset);
    EXPECT_EQ(controls->geometry().top(), inner.top() + RetouchCanvas::kControlsInset);

    // A new shot holds the live view back for a while.
    library().add(makeImage(photosDir(), "c.jpg"));
    drainEvents();
    EXPECT_EQ(canvas().liveView(), nullptr);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->inputs().photoPath, photosDir() + "/c.jpg");
    // The hold runs on the manual clock, so the live view returns only when the test moves the
    // time forward, not by waiting.
    clock_.advance(kLiveHold);
    drainEvents();
    ASSERT_NE(canvas().liveView(), nullptr) << "back to live view after the hold";

    QTest::mouseClick(canvas().findChild<QWidget *>("live-stop"), Qt::LeftButton);
    // The service counts as stopped straight after the click, while the call reaches the camera
    // host later; hence the wait that follows.
    EXPECT_FALSE(controller().camera().liveViewActive());
    ASSERT_TRUE(processEventsUntil([&] { return cameraHost_.callCount("stopLiveView") == 1; }));
    drainEvents();
    EXPECT_EQ(canvas().liveView(), nullptr);
    EXPECT_NE(viewer(), nullptr);
}

// Opens the page without any photo, so the canvas has neither a viewer's layers nor a picture
// under the countdown and the hint.
TEST_F(Canvas, TheCountdownTheDropHintAndTheEmptyCanvas)
{
    HomePage &page = showPage();
    EXPECT_TRUE(shown("empty-import")) << "no photo: the empty canvas";
    EXPECT_FALSE(shown("zoom-bar"));
    controller().tether().setCountdown(3);
    // With a countdown set, the first press starts counting at 3 instead of taking the picture.
    controller().shutter().shoot();
    drainEvents();
    ASSERT_TRUE(shown("countdown"));
    auto *countdown = canvas().findChild<QLabel *>("countdown");
    EXPECT_EQ(countdown->text(), "3");
    // The number lies over the canvas, and clicks have to pass through it to what is underneath.
    EXPECT_TRUE(countdown->testAttribute(Qt::WA_TransparentForMouseEvents));
    controller().shutter().shoot(); // a second press cancels
    drainEvents();
    EXPECT_FALSE(shown("countdown"));

    // The flag is set by hand in place of a real drag, so this covers how the hint is shown and
    // not how a drag is recognised.
    page.state().dragging = true;
    page.refresh();
    ASSERT_TRUE(shown("drop-hint"));
    EXPECT_EQ(canvas().findChild<QWidget *>("drop-hint")->geometry(), canvas().rect().adjusted(16, 16, -16, -16));
    page.state().dragging = false;
    page.refresh();
    EXPECT_FALSE(shown("drop-hint"));
}

// Covers a good file and a broken one; the result arrives through a future, which await() turns
// into a value or an exception.
TEST_F(Canvas, ThePhotoAspectComesFromASmallDecode)
{
    const QString path = photosDir() + "/wide.png";
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path));
    // The tolerance allows for whole pixels in a reduced picture: 300x100 brought down to 100x33
    // has a ratio of 3.03.
    EXPECT_NEAR(await(photoAspect(path)), 3.0, 0.05);
    QFile broken(photosDir() + "/broken.jpg");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture");
    // Closing writes the buffered bytes out, so the decoder meets a file with content that is no
    // picture and not an empty one.
    broken.close();
    // An unreadable picture is reported as an Error, not replaced by some default ratio, so
    // callers have to handle it.
    EXPECT_THROW(await(photoAspect(broken.fileName())), Error);
}

} // namespace
