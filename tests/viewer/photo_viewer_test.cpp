// The viewer's render loop and what it shows, with a render that answers when the test says so.
#include "viewer_fixture.h"

#include "ui/viewer/split_compare.h"
#include "ui/viewer/zoom_controller.h"

#include <QLabel>
#include <QTest>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

using std::chrono::milliseconds;

class PhotoViewerTest : public ViewerFixture {};

const QString kPhotoA = QStringLiteral("/photos/a.jpg");
const QString kPhotoB = QStringLiteral("/photos/b.jpg");

// JPEG compression and scaling shift colours a little, so each channel may be off by up to 23 of
// 255.
bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
           std::abs(a.blue() - b.blue()) < 24;
}

TEST_F(PhotoViewerTest, RapidChangesKeepOneRenderRunningAndShowTheLast)
{
    PhotoViewerInputs inputs{.photoPath = kPhotoA};
    auto viewer = showViewer(inputs);
    ASSERT_EQ(render_.count(), 2); // after and before, asked for together
    EXPECT_EQ(shownPage(*viewer), "viewer-progress");

    // The changes are spread over 60 ms, far longer than the 8 ms a change waits when nothing is
    // running. The count therefore stays at 2 because a render is under way, not because the wait
    // has yet to run out.
    for (int i = 1; i <= 20; ++i) {
        inputs.adjustments = Adjustments{.exposure = i * 0.1};
        viewer->setInputs(inputs);
        clock_.advance(milliseconds(3));
        EXPECT_EQ(render_.count(), 2) << "change " << i;
    }
    answerOpen(solidJpeg(Qt::gray));
    // No time passes here: changes that piled up behind a running render start as soon as it is
    // done, without another wait.
    clock_.advance(milliseconds(0));
    // One follow-up with the latest settings; the geometry did not change, so no new before.
    ASSERT_EQ(render_.count(), 3);
    EXPECT_EQ(render_.call(2).adjustments, inputs.adjustments);

    const QByteArray last = solidJpeg(QColor(200, 30, 30));
    render_.answer(2, last);
    drainEvents();
    // Time for a further render to start, if one of the 19 settings passed over were still queued.
    clock_.advance(milliseconds(100));
    EXPECT_EQ(render_.count(), 3);
    EXPECT_EQ(viewer->afterBytes(), last);
    EXPECT_EQ(shownPage(*viewer), "viewer-image");
    // The middle of the 300 x 200 viewer; the page name and the bytes alone would not prove that
    // the new picture is painted.
    EXPECT_TRUE(near(viewer->grab().toImage().pixelColor(150, 100), QColor(200, 30, 30)));
}

TEST_F(PhotoViewerTest, ABurstOfChangesBetweenRendersIsDebouncedIntoOne)
{
    PhotoViewerInputs inputs{.photoPath = kPhotoA};
    auto viewer = showViewer(inputs);
    answerOpen(solidJpeg(Qt::gray));
    // Each change restarts the wait of 8 ms. Counted from the first change, the loop takes 15 ms,
    // so a wait that was not restarted would have run out inside it.
    for (int i = 1; i <= 5; ++i) {
        inputs.adjustments = Adjustments{.contrast = i * 0.1};
        viewer->setInputs(inputs);
        clock_.advance(milliseconds(3));
    }
    clock_.advance(milliseconds(4)); // 7 ms after the last change
    EXPECT_EQ(render_.count(), 2);
    clock_.advance(milliseconds(1));
    ASSERT_EQ(render_.count(), 3);
    EXPECT_EQ(render_.call(2).adjustments, inputs.adjustments);
}

// The before picture shows the geometry alone, so it is rendered again only when the geometry or
// the source changes. Everything else that alters the result costs one render, and a mere change
// of view costs none.
TEST_F(PhotoViewerTest, WhatEachChangeRenders)
{
    struct Case {
        const char *name;
        std::function<void(PhotoViewerInputs &)> change;
        int renders;   // new calls
        bool geometry; // the last new call renders the geometry alone
    };
    auto liquify = std::make_shared<const LiquifyField>(LiquifyField::forAspect(1.5));
    const Case cases[] = {
        {"tone", [](PhotoViewerInputs &in) { in.adjustments = Adjustments{.exposure = 0.5}; }, 1, false},
        {"rotation", [](PhotoViewerInputs &in) { in.adjustments = Adjustments{.rotation = 1}; }, 2, true},
        {"source version", [](PhotoViewerInputs &in) { ++in.sourceVersion; }, 2, true},
        {"preview size", [](PhotoViewerInputs &in) { in.previewSize = 800; }, 1, false},
        {"liquify revision", [](PhotoViewerInputs &in) { ++in.liquifyRevision; }, 1, false},
        {"liquify field", [liquify](PhotoViewerInputs &in) { in.liquify = liquify; }, 1, false},
        {"compare", [](PhotoViewerInputs &in) { in.compare = !in.compare; }, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PhotoViewerInputs inputs{.photoPath = kPhotoA};
        auto viewer = showViewer(inputs);
        answerOpen(solidJpeg(Qt::gray));
        // The number of calls so far is also the index of the next one, so call(before) below is
        // the first new render, the after picture.
        const qsizetype before = render_.count();
        c.change(inputs);
        viewer->setInputs(inputs);
        // Well past the 8 ms wait, so that a surplus render would be counted too.
        clock_.advance(milliseconds(50));
        ASSERT_EQ(render_.count() - before, c.renders);
        if (c.renders > 0) {
            EXPECT_EQ(render_.call(before).adjustments, inputs.adjustments);
            EXPECT_EQ(render_.call(before).longSide, inputs.previewSize);
            EXPECT_EQ(render_.call(before).liquify, inputs.liquify != nullptr);
        }
        if (c.geometry) {
            EXPECT_EQ(render_.call(render_.count() - 1).adjustments, inputs.adjustments.geometryOnly());
            EXPECT_FALSE(render_.call(render_.count() - 1).liquify);
        }
        answerOpen(solidJpeg(Qt::gray));
    }
}

TEST_F(PhotoViewerTest, ALateResultOfThePreviousPhotoIsNeverShown)
{
    PhotoViewerInputs inputs{.photoPath = kPhotoA};
    auto viewer = showViewer(inputs);
    answerOpen(solidJpeg(Qt::gray));
    inputs.adjustments = Adjustments{.exposure = 1};
    viewer->setInputs(inputs);
    clock_.advance(milliseconds(8));
    ASSERT_EQ(render_.count(), 3); // photo A's render is running

    inputs.photoPath = kPhotoB;
    viewer->setInputs(inputs);
    // The page changes inside setInputs(), before any render of B has answered, so that A's
    // picture does not stand under B's name.
    EXPECT_EQ(shownPage(*viewer), "viewer-progress");
    render_.answer(2, solidJpeg(Qt::blue)); // late, for A
    drainEvents();
    // Empty rather than A's old bytes: the switch dropped what was shown, and the late answer did
    // not fill it again.
    EXPECT_EQ(viewer->afterBytes(), std::nullopt);
    EXPECT_EQ(shownPage(*viewer), "viewer-progress");

    clock_.advance(milliseconds(0));
    // Calls 0 to 2 belonged to A. B's pair starts with no time passed on the clock since the
    // switch, so a new photo does not go through the 8 ms wait.
    ASSERT_EQ(render_.count(), 5); // B's after and before
    EXPECT_EQ(render_.call(3).path, kPhotoB);
    EXPECT_EQ(render_.call(4).path, kPhotoB);
    const QByteArray photoB = solidJpeg(Qt::green);
    answerOpen(photoB);
    EXPECT_EQ(viewer->afterBytes(), photoB);
    EXPECT_EQ(viewer->beforeBytes(), photoB);
    EXPECT_TRUE(near(viewer->grab().toImage().pixelColor(150, 100), Qt::green));
}

TEST_F(PhotoViewerTest, AFailureShowsItsTextUntilALaterRenderSucceeds)
{
    PhotoViewerInputs inputs{.photoPath = kPhotoA};
    auto viewer = showViewer(inputs);
    const QByteArray first = solidJpeg(Qt::gray);
    answerOpen(first);

    inputs.adjustments = Adjustments{.exposure = 1};
    viewer->setInputs(inputs);
    clock_.advance(milliseconds(8));
    // Calls 0 and 1 opened the photo, so 2 is the render of the new exposure.
    render_.fail(2, QStringLiteral("Unreadable image"));
    drainEvents();
    EXPECT_EQ(shownPage(*viewer), "viewer-error");
    EXPECT_EQ(viewer->findChild<QLabel *>("viewer-error")->text(), "Cannot open photo:\nUnreadable image");
    EXPECT_EQ(viewer->afterBytes(), first); // the previous picture stays

    inputs.adjustments = Adjustments{.exposure = 0.5};
    viewer->setInputs(inputs);
    clock_.advance(milliseconds(8));
    const QByteArray fixed = solidJpeg(Qt::yellow);
    answerOpen(fixed);
    // Success has to clear the stored error as well, as the error page takes precedence over a
    // picture that is still held.
    EXPECT_EQ(viewer->error(), std::nullopt);
    EXPECT_EQ(viewer->afterBytes(), fixed);
    EXPECT_EQ(shownPage(*viewer), "viewer-image");
}

TEST_F(PhotoViewerTest, ALargePreviewReplacesTheOldPictureWithoutABlankFrame)
{
    PhotoViewerInputs inputs{.photoPath = kPhotoA};
    auto viewer = showViewer(inputs);
    answerOpen(solidJpeg(QColor(200, 30, 30)));

    // Noise keeps the JPEG large, so it is decoded off the UI thread.
    QImage noisy(1400, 1000, QImage::Format_RGB32);
    // A fixed seed gives the same noise, and so the same file size, on each run.
    quint32 seed = 7;
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x) {
            // The unsigned product wraps around, which is well defined. The pixel takes groups of
            // 4 high bits, each 0 to 15, so red stays within 20 to 35, green within 40 to 55 and
            // blue within 200 to 215: noisy, yet plainly blue.
            seed = seed * 1664525u + 1013904223u;
            noisy.setPixel(x, y, qRgb(20 + (seed >> 28), 40 + ((seed >> 24) & 15), 200 + ((seed >> 20) & 15)));
        }
    const QByteArray large = jpegOf(noisy);
    // Guards the premise of the test: a smaller file might be decoded at once and would prove
    // nothing about the gap.
    ASSERT_GT(large.size(), 256 * 1024);
    inputs.adjustments = Adjustments{.exposure = 1};
    viewer->setInputs(inputs);
    clock_.advance(milliseconds(8));
    render_.answer(2, large);
    bool sawBlank = false;
    EXPECT_TRUE(processEventsUntil([&] {
        // Looked at on each turn of the event loop, as a blank page could come and go before the
        // new picture is there.
        sawBlank = sawBlank || shownPage(*viewer) != "viewer-image";
        // The old picture has a blue of about 30 and the new one at least 200, so 150 tells them
        // apart.
        return viewer->grab().toImage().pixelColor(150, 100).blue() > 150;
    }));
    EXPECT_FALSE(sawBlank);
    EXPECT_EQ(viewer->imageSize(), QSize(1400, 1000));
}

TEST_F(PhotoViewerTest, RenderedBytesReachTheCallbackAndTheViewerMayGoAtAnyTime)
{
    QList<QByteArray> rendered;
    std::unique_ptr<PhotoViewer> viewer;
    PhotoViewerInputs inputs{.photoPath = kPhotoA};
    // The viewer is destroyed inside its own callback, so it must not touch its members after the
    // call. The bytes are copied into the list before the reset, since the reference may not
    // outlive the viewer.
    inputs.onRendered = [&](const QByteArray &bytes) {
        rendered.append(bytes);
        viewer.reset(); // the canvas closes the photo as its preview arrives
    };
    viewer = showViewer(inputs);
    inputs.adjustments = Adjustments{.exposure = 1};
    viewer->setInputs(inputs); // queued behind the running render
    const QByteArray bytes = solidJpeg(Qt::gray);
    answerOpen(bytes);
    // Two renders were answered but only one result is reported: the callback is for the after
    // picture.
    EXPECT_EQ(rendered, QList<QByteArray>{bytes});
    EXPECT_EQ(viewer, nullptr);
    // Long enough for the queued exposure to start if it had survived the viewer.
    clock_.advance(milliseconds(50));
    EXPECT_EQ(render_.count(), 2); // the follow-up went with the viewer

    // A viewer removed while its render runs drops the late result.
    inputs.onRendered = [&](const QByteArray &later) { rendered.append(later); };
    viewer = showViewer(inputs);
    viewer.reset();
    answerOpen(bytes);
    EXPECT_EQ(rendered.size(), 1);
}

TEST_F(PhotoViewerTest, DisplayPrecedence)
{
    // Declared before the viewer, which holds a plain pointer to it, and so destroyed after it.
    ZoomController zoom;
    std::optional<QSize> builtFor;
    PhotoViewerInputs inputs{.photoPath = kPhotoA, .compare = true, .zoom = &zoom};
    auto viewer = showViewer(inputs);
    // No decodable before picture yet: the plain zoomable picture, not a half-empty split.
    render_.answer(0, solidJpeg(Qt::gray, QSize(64, 48)));
    // The render succeeds, but its bytes are no picture. That must count as having no before
    // picture, not as an error that would hide the good after picture.
    render_.answer(1, QByteArray());
    drainEvents();
    EXPECT_EQ(shownPage(*viewer), "viewer-zoom");
    EXPECT_EQ(viewer->imageSize(), QSize(64, 48));

    // The next render, even of the same geometry, asks for the before picture again.
    inputs.adjustments = Adjustments{.exposure = 0.3};
    viewer->setInputs(inputs);
    clock_.advance(milliseconds(8));
    // A change of tone alone costs one render, which would make 3; the fourth is the before
    // picture, asked for again because the last one could not be used.
    ASSERT_EQ(render_.count(), 4);
    EXPECT_EQ(render_.call(3).adjustments, Adjustments{});
    answerOpen(solidJpeg(Qt::gray, QSize(64, 48)));
    EXPECT_EQ(shownPage(*viewer), "viewer-split");

    // Compare and zoom are both still set, so the overlay has to win over the two of them.
    inputs.overlay = ViewerOverlay{.key = QStringLiteral("test"), .build = [&builtFor](QSize size, QWidget *parent) {
                                       builtFor = size;
                                       auto *layer = new QWidget(parent);
                                       layer->setObjectName(QStringLiteral("test-layer"));
                                       return layer;
                                   }};
    viewer->setInputs(inputs);
    EXPECT_EQ(shownPage(*viewer), "viewer-overlay-stack");
    // The builder is given the size of the picture, not of the viewer, while the layer it returns
    // is stretched over the whole viewer.
    EXPECT_EQ(builtFor, QSize(64, 48));
    EXPECT_EQ(viewer->findChild<QWidget *>("test-layer")->geometry(), viewer->rect());

    inputs.overlay.reset();
    inputs.compare = false;
    inputs.zoom = nullptr;
    viewer->setInputs(inputs);
    // Gone as soon as setInputs() returns, with no events run in between, so a deferred deletion
    // that left the layer among the children would fail here.
    EXPECT_EQ(viewer->findChild<QWidget *>("test-layer"), nullptr);
    EXPECT_EQ(shownPage(*viewer), "viewer-image");
    // Overlay, compare and zoom are matters of display; changing them must not have started a
    // render.
    EXPECT_EQ(render_.unanswered(), 0);
}

TEST_F(PhotoViewerTest, SplitFollowsTapsAndDragsWithinItsEdges)
{
    PhotoViewerInputs inputs{.photoPath = kPhotoA, .compare = true};
    auto viewer = showViewer(inputs);
    answerOpen(solidJpeg(Qt::gray));
    ASSERT_EQ(shownPage(*viewer), "viewer-split");
    auto *split = viewer->findChild<SplitCompare *>("viewer-split");
    EXPECT_EQ(viewer->split(), 0.5);

    struct Case {
        const char *name;
        int from;
        std::optional<int> dragTo; // none: a tap at `from`
        double expected;
    };
    // The viewer is 300 px wide: a tap at 225 gives 225 / 300 = 0.75, and a drag from 150 to 180
    // adds 30 / 300 = 0.1 to 0.5. The last two drags end far outside and must stop at 1 and 0.
    const Case cases[] = {
        {"tap at the left edge", 0, std::nullopt, 0}, {"tap at three quarters", 225, std::nullopt, 0.75},
        {"drag by a tenth", 150, 180, 0.6},           {"drag past the right edge", 150, 900, 1},
        {"drag past the left edge", 150, -600, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one viewer, so each starts again from the middle.
        split->setSplit(0.5);
        QTest::mousePress(split, Qt::LeftButton, {}, QPoint(c.from, 100));
        const int to = c.dragTo.value_or(c.from);
        if (c.dragTo) {
            // Two moves, at 165 and 180 for the short drag. If each added its whole distance from
            // the press, the split would end at 0.5 + 0.05 + 0.1 = 0.65 and not at 0.6.
            QTest::mouseMove(split, QPoint((c.from + to) / 2, 100));
            QTest::mouseMove(split, QPoint(to, 100));
        }
        QTest::mouseRelease(split, Qt::LeftButton, {}, QPoint(to, 100));
        EXPECT_DOUBLE_EQ(viewer->split(), c.expected);
    }
    // The line stands one pixel left of the split position.
    split->setSplit(0.3);
    // 0.3 of 300 px is 90. The line is 2 px wide and starts at 89, so it straddles the split, and
    // it runs the full height of 200.
    EXPECT_EQ(viewer->findChild<QWidget *>("viewer-split-line")->geometry(), QRect(89, 0, 2, 200));
}

} // namespace
