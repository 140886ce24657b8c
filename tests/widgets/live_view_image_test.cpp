// The live view as the screens show it: frames from the scripted camera host through the camera
// service, time from the manual clock, pictures read back from the widget's grab.
#include "live_view_rig.h"

#include "l10n/language.h"
#include "support/event_loop.h"
#include "ui/widgets/live_view_badge.h"
#include "ui/widgets/thirds_over_frame.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// Red and blue are far enough apart that JPEG loss cannot make one pass for the other.
const QColor kRed(220, 30, 30);
const QColor kBlue(30, 60, 220);
const QColor kGrey(128, 128, 128);

// Adds lookups by object name to the rig. They search afresh on each call because the grid comes
// and goes: before the first frame, or when switched off, it does not exist and thirds() is null,
// whereas the badge and the waiting text are there but hidden.
class LiveViewImageTest : public LiveViewRig {
protected:
    QWidget *waiting() { return image_->findChild<QWidget *>("live-view-waiting"); }
    ui::ThirdsOverFrame *thirds() { return image_->findChild<ui::ThirdsOverFrame *>("live-view-grid"); }
    ui::LiveViewBadge *badge() { return image_->findChild<ui::LiveViewBadge *>("live-view-badge"); }
};

// A decoder that the test holds: each decode waits until the test releases it.
class HeldDecoder {
public:
    // A test that stops early at an ASSERT may leave a decode blocked in the thread pool. The
    // rig's destructor waits for the pool to finish, which would then never happen, so the holder
    // lets everything go first.
    ~HeldDecoder() { releaseAll(); }

    ui::LiveViewDecoder decoder()
    {
        // The lambda shares ownership of the state, so a copy of the decoder kept by the widget or
        // a running decode stays valid after this object is gone.
        return [state = state_](const QByteArray &jpeg, const ui::LiveViewDecodeRequest &request) {
            std::unique_lock lock(state->mutex);
            state->calls.append(jpeg);
            // Calls are numbered from 1, and call n may pass once released is at least n. With
            // released at 1 the first call goes through and the second waits; a release given
            // before its call arrives is not lost.
            const int mine = static_cast<int>(state->calls.size());
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return state->released >= mine; });
            // The real decode runs without the lock, so calls() and the release methods do not
            // have to wait for it.
            lock.unlock();
            return ui::decodeLiveViewFrame(jpeg, request);
        };
    }
    void releaseOne()
    {
        std::lock_guard lock(state_->mutex);
        ++state_->released;
        // All waiters are woken because each waits for its own number; waking just one could pick
        // a call that is not due yet.
        state_->changed.notify_all();
    }
    void releaseAll()
    {
        std::lock_guard lock(state_->mutex);
        // Far above any number of calls a test makes, so later calls pass at once too, yet low
        // enough that a further releaseOne cannot overflow.
        state_->released = 1 << 30;
        state_->changed.notify_all();
    }
    // Returns a copy taken under the lock, since decodes on other threads may append at any
    // moment.
    QList<QByteArray> calls() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->calls;
    }
    bool waitForCalls(int count) const
    {
        // Polls while events are handled. Blocking on the condition variable would stop the test
        // thread's event loop, and with it the delivery of frames and results.
        return processEventsUntil([&] { return calls().size() >= count; });
    }

private:
    // Shared between the test thread and the decoding threads; calls and released are read and
    // written under the mutex.
    struct State {
        mutable std::mutex mutex;
        std::condition_variable changed;
        QList<QByteArray> calls;
        int released = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

TEST_F(LiveViewImageTest, TheWaitingTextShowsWithGridAndBadgeSetUntilTheFirstFrame)
{
    startUsbLiveView();
    ui::LiveViewImage &image = makeImage(QSize(300, 300), false, true, true);
    ASSERT_NE(waiting(), nullptr);
    EXPECT_TRUE(waiting()->isVisible());
    EXPECT_EQ(waiting()->findChild<QLabel *>("live-view-waiting-text")->text(), "Waiting for the camera picture…");
    EXPECT_TRUE(waiting()->findChild<QWidget *>("busy-spinner")->isVisible());
    // The grid is asked for from the start, but it is not created until a frame arrives.
    EXPECT_EQ(thirds(), nullptr);
    EXPECT_FALSE(badge()->isVisible());
    EXPECT_TRUE(image.pictureRect().isEmpty());

    sendFrame(solidJpeg(QSize(120, 80), kRed));
    ASSERT_TRUE(waitForPictures(image, 1));
    EXPECT_FALSE(waiting()->isVisible());
    ASSERT_NE(thirds(), nullptr);
    EXPECT_TRUE(thirds()->isVisible());
    EXPECT_TRUE(badge()->isVisible());
    // The 3:2 picture fills rows 50 to 249 of the square, and (50, 150) lies clear of the grid
    // lines at x = 100 and 200 and near y = 117 and 183.
    EXPECT_TRUE(near(pixelAt(grabOf(image), QPoint(50, 150)), kRed));
}

TEST_F(LiveViewImageTest, ThePictureAndTheGridBoxAreFittedWholeAndCentred)
{
    // Left half red, right half blue; turns are clockwise, so one turn puts the left on top.
    struct Probe {
        QPoint at;
        QColor colour;
    };
    struct Case {
        const char *name;
        QSize frame;
        QSize widget;
        int turns;
        QRect box;
        std::vector<Probe> probes;
    };
    // The boxes follow from fitting the turned frame. In 600 by 300 the height is the limit, so
    // 3:2 gives a width of 450 and bands of (600 - 450) / 2 = 75. One turn makes 120 by 80 into 80
    // by 120, which fits a 300 square as 200 by 300 with bands of 50.
    const Case cases[] = {
        {"3:2 in a square", {120, 80}, {300, 300}, 0, {0, 50, 300, 200}, {{{75, 150}, kRed}, {{225, 150}, kBlue}}},
        {"3:2 in a wide area", {120, 80}, {600, 300}, 0, {75, 0, 450, 300}, {{{150, 150}, kRed}, {{450, 150}, kBlue}}},
        {"2:3 in a square", {80, 120}, {300, 300}, 0, {50, 0, 200, 300}, {{{100, 150}, kRed}, {{200, 150}, kBlue}}},
        {"3:2 turned once", {120, 80}, {300, 300}, 1, {50, 0, 200, 300}, {{{150, 75}, kRed}, {{150, 225}, kBlue}}},
        {"3:2 turned twice", {120, 80}, {300, 300}, 2, {0, 50, 300, 200}, {{{75, 150}, kBlue}, {{225, 150}, kRed}}},
        {"3:2 turned three times",
         {120, 80},
         {300, 300},
         7,
         {50, 0, 200, 300},
         {{{150, 75}, kBlue}, {{150, 225}, kRed}}},
    };
    startUsbLiveView();
    // Read after the rig has applied its theme, since the bands show the window colour of that
    // palette.
    const QColor band = QApplication::palette().color(QPalette::Window);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::LiveViewImage &image = makeImage(c.widget, false, true, false);
        // Set before the frame is sent, so the first picture is already turned. The last case
        // passes 7, which must act like 7 mod 4 = 3 turns.
        image.setQuarterTurns(c.turns);
        sendFrame(splitJpeg(c.frame, kRed, kBlue));
        ASSERT_TRUE(waitForPictures(image, 1));
        EXPECT_EQ(image.pictureRect(), c.box);
        ASSERT_NE(thirds(), nullptr);
        EXPECT_EQ(thirds()->geometry(), c.box);

        const QImage grab = grabOf(image);
        for (const Probe &probe : c.probes)
            EXPECT_TRUE(near(pixelAt(grab, probe.at), probe.colour)) << probe.at.x() << ", " << probe.at.y();
        // The bands stay empty.
        const QRect area(QPoint(), c.widget);
        // QRect::bottomRight is the last pixel inside the area, (299, 299) for a 300 square, so
        // both corners can be read from the grab.
        for (const QPoint outside : {area.topLeft(), area.bottomRight()}) {
            if (!c.box.contains(outside)) {
                // A tighter tolerance than for the picture, as the bands are painted directly and
                // have no JPEG loss.
                EXPECT_TRUE(near(pixelAt(grab, outside), band, 2)) << outside.x() << ", " << outside.y();
            }
        }
    }
}

TEST_F(LiveViewImageTest, TheGridMeasuresOnceAssumesThreeToTwoBeforeAndMeasuresAnewWhenSwitchedBackOn)
{
    startUsbLiveView();
    ui::LiveViewImage &image = makeImage(QSize(300, 300), false, true, false);

    // Even bytes that cannot be decoded bring up the grid. With no measured shape it uses 3:2,
    // which in a 300 square is 200 high and starts at y = 50.
    sendFrame("not a picture");
    ASSERT_NE(thirds(), nullptr);
    EXPECT_EQ(thirds()->aspect(), std::nullopt);
    EXPECT_EQ(thirds()->geometry(), QRect(0, 50, 300, 200)) << "3:2 until measured";

    sendFrame(solidJpeg(QSize(90, 90), kGrey)); // readable: measured now
    EXPECT_EQ(thirds()->geometry(), QRect(0, 0, 300, 300));
    sendFrame(solidJpeg(QSize(120, 80), kGrey)); // measured once: the shape stays
    // The unreadable frame yields no picture, so two pictures mean that the square frame and the
    // 3:2 one have both been shown and the grid had its chance to change.
    ASSERT_TRUE(waitForPictures(image, 2));
    EXPECT_EQ(thirds()->geometry(), QRect(0, 0, 300, 300));

    image.setGrid(false);
    EXPECT_EQ(thirds(), nullptr);
    // The new grid must not inherit the square shape. No frame is sent in between, and the last
    // one was 3:2, so its box is expected at once.
    image.setGrid(true);
    ASSERT_NE(thirds(), nullptr);
    EXPECT_EQ(thirds()->geometry(), QRect(0, 50, 300, 200));

    // Thin translucent white lines at one and two thirds of the box, nothing in between.
    const QImage grab = grabOf(image);
    // White at 45 percent over grey 128 gives 70.4 + 114.75, rounded to 185.
    const int blend = qRound(128 * 0.55 + 255 * 0.45);
    const QColor line(blend, blend, blend);
    // A third of 300 is 100, and a third of the box's height of 200 is about 67, counted from its
    // top at 50.
    for (const QPoint on : {QPoint(100, 80), QPoint(200, 80), QPoint(40, 50 + 67), QPoint(40, 50 + 133)})
        EXPECT_TRUE(near(pixelAt(grab, on), line, 6)) << on.x() << ", " << on.y();
    // The direct neighbours of a line must be plain grey, which proves that it is one pixel thin
    // and not smeared over two.
    for (const QPoint off : {QPoint(99, 80), QPoint(101, 80), QPoint(150, 150), QPoint(40, 50 + 68)})
        EXPECT_TRUE(near(pixelAt(grab, off), kGrey, 6)) << off.x() << ", " << off.y();
}

TEST_F(LiveViewImageTest, MirrorFlipsThePictureAndNeitherTheBadgeNorTheGrid)
{
    startUsbLiveView();
    // The widget has the frame's 3:2 shape, so the picture fills it and there are no bands to
    // allow for.
    ui::LiveViewImage &image = makeImage(QSize(300, 200), false, true, true);
    // Red and blue above a grey strip, so the badge lies on the same grey either way.
    sendFrame(jpegOf(QSize(120, 80), [](QImage &frame) {
        QPainter painter(&frame);
        painter.fillRect(0, 0, 60, 64, kRed);
        painter.fillRect(60, 0, 60, 64, kBlue);
        // Enlarged 2.5 times to 300 by 200, this strip covers rows 160 to 199, and the badge's
        // lower edge falls in it at row 191.
        painter.fillRect(0, 64, 120, 16, kGrey);
    }));
    ASSERT_TRUE(waitForPictures(image, 1));
    const QImage plain = grabOf(image);
    const QRect badgeBox = badge()->geometry();
    const QRect gridBox = thirds()->geometry();

    // No frame is sent after this, so the change must show on the picture already there.
    image.setMirror(true);
    const QImage mirrored = grabOf(image);
    EXPECT_TRUE(near(pixelAt(plain, {40, 60}), kRed));
    EXPECT_TRUE(near(pixelAt(plain, {260, 60}), kBlue));
    EXPECT_TRUE(near(pixelAt(mirrored, {40, 60}), kBlue));
    EXPECT_TRUE(near(pixelAt(mirrored, {260, 60}), kRed));

    EXPECT_EQ(badge()->geometry(), badgeBox);
    EXPECT_EQ(badgeBox.left(), 8);
    // QRect::bottom is the last row inside, so 191 leaves rows 192 to 199, a gap of 8.
    EXPECT_EQ(badgeBox.bottom(), 200 - 8 - 1);
    // Comparing pixel by pixel shows that the text is not flipped either, which an unchanged
    // geometry alone would not prove. ASSERT stops at the first difference instead of printing
    // thousands.
    for (int y = badgeBox.top(); y <= badgeBox.bottom(); ++y)
        for (int x = badgeBox.left(); x <= badgeBox.right(); ++x)
            ASSERT_TRUE(near(pixelAt(mirrored, {x, y}), pixelAt(plain, {x, y}), 3)) << "badge pixel " << x << ", " << y;
    EXPECT_EQ(thirds()->geometry(), gridBox);
    // The grid's line at one third lies over the picture in both: lighter than its neighbour.
    for (const QImage *grab : {&plain, &mirrored})
        EXPECT_GT(pixelAt(*grab, {100, 30}).lightness(), pixelAt(*grab, {96, 30}).lightness() + 40);
}

TEST_F(LiveViewImageTest, TheBadgeCountsTheFramesOfTheLastSecondAndNamesOnlyHdmi)
{
    struct Case {
        const char *name;
        bool hdmi;
        l10n::AppLanguage language;
        QString waiting;
        QStringList texts; // before the first tick, after it, after a second with 12 frames, after an empty one
    };
    const Case cases[] = {
        {"USB",
         false,
         l10n::AppLanguage::en,
         "Waiting for the camera picture…",
         {"LIVE · 0 fps", "LIVE · 3 fps", "LIVE · 12 fps", "LIVE · 0 fps"}},
        {"HDMI",
         true,
         l10n::AppLanguage::en,
         "Waiting for the camera picture…",
         {"LIVE · HDMI · 0 fps", "LIVE · HDMI · 3 fps", "LIVE · HDMI · 12 fps", "LIVE · HDMI · 0 fps"}},
        {"HDMI in Vietnamese",
         true,
         l10n::AppLanguage::vi,
         "Đang chờ hình ảnh từ máy ảnh…",
         {"TRỰC TIẾP · HDMI · 0 fps", "TRỰC TIẾP · HDMI · 3 fps", "TRỰC TIẾP · HDMI · 12 fps",
          "TRỰC TIẾP · HDMI · 0 fps"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the widget is made, so the waiting text and the badge are in this language
        // from the start.
        l10n::Language::instance().set(c.language);
        if (c.hdmi)
            startHdmiLiveView();
        else
            startUsbLiveView();
        ui::LiveViewImage &image = makeImage(QSize(320, 240), false, false, true);
        EXPECT_EQ(waiting()->findChild<QLabel *>("live-view-waiting-text")->text(), c.waiting);

        const QByteArray frame = solidJpeg(QSize(60, 40), kGrey);
        for (int i = 0; i < 3; ++i)
            sendFrame(frame);
        // The clock has not moved, so the three frames are counted but the rate still reads 0; it
        // is worked out at the tick after each second.
        EXPECT_EQ(badge()->text(), c.texts[0]);
        EXPECT_EQ(image.framesPerSecond(), 0);
        clock_.advance(1000ms);
        EXPECT_EQ(badge()->text(), c.texts[1]);
        // Twelve steps of 80 ms make 960 ms, and the 40 ms after the loop complete the second, so
        // the tick sees exactly these 12 frames and none of the first three.
        for (int i = 0; i < 12; ++i) {
            clock_.advance(80ms);
            sendFrame(frame);
        }
        clock_.advance(40ms);
        EXPECT_EQ(badge()->text(), c.texts[2]);
        // A second without frames must bring the rate back to 0 rather than keep the last value.
        clock_.advance(1000ms);
        EXPECT_EQ(badge()->text(), c.texts[3]);
        // The badge hangs on the widget's corner, not the picture's: a 3:2 picture in 320 by 240
        // ends near row 226, while the badge reaches row 231. It must also stay there as its text
        // changes length.
        EXPECT_EQ(badge()->geometry().left(), 8);
        EXPECT_EQ(badge()->geometry().bottom(), 240 - 8 - 1);

        // The widget goes before its source stops, and the stop is awaited so that the next case
        // can start the service again.
        image_.reset();
        await(camera_.stopLiveView());
        drainEvents();
    }
}

// At most one decode runs at a time. Frames that arrive meanwhile replace each other in a single
// waiting place, so a slow machine falls behind by one picture and not by a growing queue.
TEST_F(LiveViewImageTest, FramesDuringASlowDecodeGiveOneFurtherDecodeOfTheNewest)
{
    startUsbLiveView();
    ui::LiveViewImage &image = makeImage(QSize(300, 200));
    HeldDecoder held;
    image.setDecoder(held.decoder());

    const QByteArray first = solidJpeg(QSize(120, 80), kRed);
    sendFrame(first);
    ASSERT_TRUE(held.waitForCalls(1));
    held.releaseOne();
    ASSERT_TRUE(waitForPictures(image, 1));

    const QByteArray slow = solidJpeg(QSize(120, 80), kGrey);
    sendFrame(slow);
    ASSERT_TRUE(held.waitForCalls(2));
    QByteArray newest;
    for (int i = 0; i < 40; ++i) {
        // A different hue for each frame tells the newest from the others; the last is 39 * 7 =
        // 273, still below 360.
        newest = solidJpeg(QSize(120, 80), QColor::fromHsv(i * 7, 200, 220));
        sendFrame(newest);
    }
    drainEvents();
    // The 40 frames must not have started a decode of their own while the second one is held.
    EXPECT_EQ(held.calls().size(), 2);
    EXPECT_TRUE(near(pixelAt(grabOf(image), {150, 100}), kRed)) << "the old picture stays meanwhile";

    held.releaseOne();
    ASSERT_TRUE(waitForPictures(image, 2));
    ASSERT_TRUE(held.waitForCalls(3));
    // The slow frame is shown although newer ones have come in. The third decode is still held
    // here, so its colour cannot be on screen yet.
    EXPECT_TRUE(near(pixelAt(grabOf(image), {150, 100}), kGrey));
    held.releaseOne();
    ASSERT_TRUE(waitForPictures(image, 3));
    // Gives an unwanted fourth decode the chance to start before the calls are counted.
    drainEvents();
    const QList<QByteArray> calls = held.calls();
    // The lines below index into the list, so a wrong count has to end the test here.
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0], first);
    EXPECT_EQ(calls[1], slow);
    EXPECT_EQ(calls[2], newest);
    EXPECT_TRUE(near(pixelAt(grabOf(image), {150, 100}), QColor::fromHsv(39 * 7, 200, 220)));
}

TEST_F(LiveViewImageTest, ItListensOnlyWhileShown)
{
    startUsbLiveView();
    ui::LiveViewImage &image = makeImage(QSize(300, 200), false, false, true);
    sendFrame(solidJpeg(QSize(120, 80), kRed));
    sendFrame(solidJpeg(QSize(120, 80), kRed));
    ASSERT_TRUE(waitForPictures(image, 2));
    clock_.advance(1000ms);
    EXPECT_EQ(image.framesPerSecond(), 2);
    const int pictures = picturesShown(image);

    image.hide();
    EXPECT_EQ(clock_.pendingCount(), 0) << "the rate timer stops";
    sendFrame(solidJpeg(QSize(120, 80), kBlue));
    clock_.advance(3000ms);
    drainEvents();
    EXPECT_EQ(picturesShown(image), pictures);
    // The rate keeps its last value while hidden, although three empty seconds have passed; it
    // goes back to zero on showing.
    EXPECT_EQ(image.framesPerSecond(), 2);
    // The old picture stays in the hidden widget, and grab can draw a widget that is not on
    // screen.
    EXPECT_TRUE(near(pixelAt(grabOf(image), {150, 100}), kRed));

    // Shown again, it listens again, and counts from zero.
    image.show();
    EXPECT_EQ(image.framesPerSecond(), 0);
    sendFrame(solidJpeg(QSize(120, 80), kBlue));
    ASSERT_TRUE(waitForPictures(image, pictures + 1));
    EXPECT_TRUE(near(pixelAt(grabOf(image), {150, 100}), kBlue));
}

TEST_F(LiveViewImageTest, AWidgetDestroyedDuringADecodeIsLeftAlone)
{
    startUsbLiveView();
    HeldDecoder held;
    {
        // The reference ends with this scope, because the widget it names is destroyed right
        // after.
        ui::LiveViewImage &image = makeImage(QSize(300, 200), false, true, true);
        image.setDecoder(held.decoder());
        sendFrame(solidJpeg(QSize(120, 80), kRed));
        ASSERT_TRUE(held.waitForCalls(1));
        sendFrame(solidJpeg(QSize(120, 80), kBlue)); // waits behind the held one
    }
    // The order matters: the widget goes while its decode is still held, and only then is the
    // decode released, so the result comes back with nobody left to take it.
    image_.reset();
    held.releaseAll();
    // Possible only after releaseAll, as a held decode would keep the pool busy for ever. The
    // events handled next deliver any result that was queued for the test thread.
    QThreadPool::globalInstance()->waitForDone();
    drainEvents(20);
    sendFrame(solidJpeg(QSize(120, 80), kGrey));
    clock_.advance(2000ms);
    // Neither the frame that was waiting nor the one sent afterwards may reach the decoder.
    EXPECT_EQ(held.calls().size(), 1);
}

TEST_F(LiveViewImageTest, ASmallViewDecodesLargeFramesScaledAndAgainWhenEnlarged)
{
    struct Case {
        QSize frame;
        int turns;
        QSize room;
        QSize decoded;
        QSize frameSize;
    };
    // A frame is decoded smaller only if the fitted size is at most half of it. Three turns make
    // 1200 by 1600, which fits a room of 1000 by 1000 as 750 by 1000; that is more than half, so
    // it is decoded whole. The frame size is given after turning and stays the full size even when
    // the image is scaled.
    const Case cases[] = {
        {{1600, 1200}, 0, {200, 150}, {200, 150}, {1600, 1200}},
        {{1600, 1200}, 0, {400, 400}, {400, 300}, {1600, 1200}},
        {{1600, 1200}, 0, {1000, 750}, {1600, 1200}, {1600, 1200}}, // more than half: whole
        {{1600, 1200}, 1, {150, 200}, {150, 200}, {1200, 1600}},
        {{1600, 1200}, 3, {1000, 1000}, {1200, 1600}, {1200, 1600}},
    };
    // The bytes begin like a JPEG, so the failure comes from the content and not from an unknown
    // format. A null image is how the decoder reports it.
    const QByteArray unreadable("\xff\xd8 broken");
    EXPECT_TRUE(ui::decodeLiveViewFrame(unreadable, {0, {100, 100}}).image.isNull());
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("room %1 x %2, turns %3")
                         .arg(c.room.width())
                         .arg(c.room.height())
                         .arg(c.turns)
                         .toStdString());
        const ui::LiveViewPicture picture = ui::decodeLiveViewFrame(solidJpeg(c.frame, kGrey), {c.turns, c.room});
        EXPECT_EQ(picture.image.size(), c.decoded);
        EXPECT_EQ(picture.frameSize, c.frameSize);
        EXPECT_TRUE(near(picture.image.pixelColor(picture.image.width() / 2, picture.image.height() / 2), kGrey));
    }

    // The widget asks for its own size, and decodes the same frame again when it grows.
    startUsbLiveView();
    ui::LiveViewImage &image = makeImage(QSize(200, 150));
    // Decodes run off the test thread, so the list needs a mutex, and shared ownership keeps both
    // alive for as long as the widget holds the decoder.
    auto sizes = std::make_shared<std::pair<std::mutex, QList<QSize>>>();
    image.setDecoder([sizes](const QByteArray &jpeg, const ui::LiveViewDecodeRequest &request) {
        ui::LiveViewPicture picture = ui::decodeLiveViewFrame(jpeg, request);
        std::lock_guard lock(sizes->first);
        sizes->second.append(picture.image.size());
        return picture;
    });
    sendFrame(solidJpeg(QSize(1600, 1200), kGrey));
    ASSERT_TRUE(waitForPictures(image, 1));
    // No frame is sent here: the widget must have kept the last JPEG, because enlarging the 200 by
    // 150 picture would look blurred. The new width of 1000 is more than half of 1600, so the
    // whole frame is decoded.
    image.resize(1000, 750);
    ASSERT_TRUE(waitForPictures(image, 2));
    std::lock_guard lock(sizes->first);
    EXPECT_EQ(sizes->second, (QList<QSize>{{200, 150}, {1600, 1200}}));
    EXPECT_EQ(image.pictureRect(), QRect(0, 0, 1000, 750));
}

} // namespace
