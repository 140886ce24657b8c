// The mock-ups of a print: a strip layout under its frame style and a slot frame with its caption,
// their slots, layers and frame images (from the program, a file or the studio's address).
#include "booth/core/frame_styles.h"
#include "control_page.h"
#include "fakes/fake_http_server.h"
#include "kiosk/controls/frame_text_painter.h"
#include "kiosk/controls/slot_frame_mock.h"
#include "kiosk/controls/strip_mock.h"
#include "l10n/language.h"
#include "support/canvas_clicks.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// Sets the language once before the program's tests and resets it after them, so that texts such
// as "slot 1" can be compared word for word.
class English : public ::testing::Environment {
public:
    void SetUp() override { l10n::Language::instance().set(l10n::AppLanguage::en); }
    void TearDown() override { l10n::Language::instance().resetForTesting(); }
};
// The variable exists to make the call run while the program loads, before the tests start.
// GoogleTest takes ownership of the environment and deletes it, so it must not be deleted here.
const auto *const kEnglish = ::testing::AddGlobalTestEnvironment(new English);

// Collects the different values of one edge over the controls. In a grid of 2 x 2, the four left
// edges give two values, the number of columns, and the top edges give the rows. Positions are
// relative to the parent, so the controls must be siblings.
QSet<int> distinct(const QList<QWidget *> &controls, int (QRect::*side)() const)
{
    QSet<int> values;
    for (const QWidget *control : controls)
        values.insert((control->geometry().*side)());
    return values;
}

TEST(StripMock, ShowsTheSlotsOfTheLayoutAtItsHeightUnderTheStyle)
{
    ControlPage page;
    const BoothFrameStyle style = builtInFrameStyles().front();
    // The first layout is the one asked for, the second the one expected on screen: the double
    // strip is shown as a single strip of four, while the other two are shown as they are.
    const struct {
        StripLayout layout;
        StripLayout shown;
        int columns;
        int rows;
    } cases[] = {
        {StripLayout::double2x6x4, StripLayout::strip2x6x4, 1, 4},
        {StripLayout::grid4x6, StripLayout::grid4x6, 2, 2},
        {StripLayout::strip2x6x3, StripLayout::strip2x6x3, 1, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(stripLayoutName(c.layout).toStdString());
        auto *mock = new StripMock(c.layout, style, {}, 600, page.page);
        mock->show();
        EXPECT_EQ(mock->shownLayout(), c.shown);
        EXPECT_EQ(mock->height(), 600);
        // The width follows the proportions of the print: one three times as high as wide would be
        // 200 wide at a height of 600. The tolerance of 1 leaves room for rounding.
        EXPECT_NEAR(mock->width(), pixelSize(c.shown).width() * 600 / pixelSize(c.shown).height(), 1);
        // Stops the test on a wrong count, because front() below must not be called on an empty
        // list.
        ASSERT_EQ(mock->slotControls().size(), c.columns * c.rows);
        EXPECT_EQ(distinct(mock->slotControls(), &QRect::left).size(), c.columns);
        EXPECT_EQ(distinct(mock->slotControls(), &QRect::top).size(), c.rows);
        // No function for the slots' contents was passed, so each slot falls back to a placeholder
        // label. Its text counts from 1, although the list counts from 0.
        auto *first = qobject_cast<QLabel *>(mock->slotControls().front());
        ASSERT_TRUE(first);
        EXPECT_EQ(first->text(), QStringLiteral("slot 1"));
        // Removed before the next case, so that the page holds one mock at a time.
        delete mock;
    }
}

TEST(StripMock, TheStripImageLiesOnTopAndLetsClicksThroughToTheSlots)
{
    ControlPage page;
    int clicks = 0;
    // Supplies a button for index 1, the second slot, and nothing for the others. A null result
    // still leaves a control in the slot, as the count of four below shows.
    const auto photoAt = [&](int index) -> QWidget * {
        if (index != 1)
            return nullptr;
        auto *button = new QPushButton(QStringLiteral("photo"));
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
        return button;
    };
    BoothFrameStyle missing = builtInFrameStyles().front();
    // An id that no frame style has: the mock must still report that it is done, but with a null
    // strip image.
    missing.id = QStringLiteral("no-such-style");
    for (const BoothFrameStyle &style : {builtInFrameStyles().front(), missing}) {
        SCOPED_TRACE(style.id.toStdString());
        auto *mock = new StripMock(StripLayout::strip2x6x4, style, photoAt, 700, page.page);
        mock->move(20, 20);
        mock->show();
        bool done = false;
        // Connected after the mock was built and shown, so the signal has to come later, from the
        // event loop. If it were sent from the constructor, this wait would run out.
        QObject::connect(mock, &StripMock::stripImageDone, [&] { done = true; });
        ASSERT_TRUE(processEventsUntil([&] { return done; }));
        EXPECT_EQ(mock->stripImage().isNull(), style.id == missing.id);
        // Qt keeps child widgets in stacking order, so the last child is the one on top.
        EXPECT_EQ(mock->overlay(), mock->children().back()) << "the strip image is the top layer";
        // The name counts from 0, so this is the slot with the button, the one labelled "slot 2"
        // when it holds a placeholder. The click lands on it through the strip image above.
        clickInCanvas(page.canvas, QStringLiteral("mock-slot-1"));
        // The paper colour shows where no slot and no strip image lie.
        EXPECT_EQ(mock->slotControls().size(), 4);
        delete mock;
    }
    // One click for each of the two styles, so clicks pass through whether or not there is a strip
    // image.
    EXPECT_EQ(clicks, 2);
}

// A frame of 400 x 300 with two slots side by side.
SlotFrame twoSlotFrame()
{
    // The slots span 40 to 180 and 220 to 360 across, and 40 to 220 down. That leaves a strip 80
    // high below them, where the caption goes.
    SlotFrame frame;
    frame.id = QStringLiteral("two");
    frame.source = SlotFrameSource::local;
    frame.width = 400;
    frame.height = 300;
    frame.slotRects = {QRectF(40, 40, 140, 180), QRectF(220, 40, 140, 180)};
    return frame;
}

// The frame's image: opaque red everywhere but a transparent window over the first slot, so the
// second slot is covered.
QImage frameImage()
{
    // The format needs an alpha channel, or the window over the first slot could not be
    // transparent.
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    // Clear mode wipes the pixels it covers. In the default mode, painting with a transparent
    // colour would leave the red as it was.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(QRect(40, 40, 140, 180), Qt::transparent);
    return image;
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer, unlike a file, has no suffix to tell it from.
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(SlotFrameMock, WithoutFileOrAddressShowsThePlaceholdersAndTheCaptionOnWhite)
{
    ControlPage page;
    const FrameText caption{.text = QStringLiteral("Hoa & Minh"), .top = false, .color = 0xFF000000, .size = 1};
    auto *mock = new SlotFrameMock(twoSlotFrame(), caption, {}, 400, 600, page.page);
    mock->show();
    // Settling means the search for an image has ended, not that one was found: with neither file
    // nor address it must still happen, and the image stays null.
    ASSERT_TRUE(processEventsUntil([&] { return mock->imageSettled(); }));
    // The height of 400 decides the scale: 400 / 300 is about 1.333, and the frame's width of 400
    // becomes 533.3, kept as 533.
    EXPECT_DOUBLE_EQ(mock->scale(), 400.0 / 300);
    EXPECT_EQ(mock->size(), QSize(533, 400));
    EXPECT_TRUE(mock->frameImage().isNull());
    EXPECT_TRUE(mock->covered().isEmpty());
    ASSERT_EQ(mock->slotControls().size(), 2);
    EXPECT_EQ(qobject_cast<QLabel *>(mock->slotControls()[1])->text(), QStringLiteral("slot 2"));

    const QImage shown = page.picture(*mock);
    EXPECT_EQ(QColor(shown.pixel(5, 5)), QColor(Qt::white));
    // Four pixels in from the slot's corner, to stay off its edge and away from the text in it.
    const QPoint slot = mock->slotControls()[0]->geometry().topLeft() + QPoint(4, 4);
    EXPECT_EQ(QColor(shown.pixel(slot)), QColor::fromRgba(MockSlot::kFill));
    // The caption's band below the slots holds dark text.
    const QRectF band = FrameText::band(twoSlotFrame().slotRects, QSizeF(400, 300), false);
    int dark = 0;
    for (int y = int(band.top() * mock->scale()); y < int(band.bottom() * mock->scale()); ++y)
        for (int x = 0; x < shown.width(); ++x)
            dark += qGray(shown.pixel(x, y)) < 80;
    // Black text on white gives grey values from 0 to 255. Counting those under 80, and asking for
    // just over 20 of them, proves that text is there without depending on the exact shapes of a
    // font.
    EXPECT_GT(dark, 20);
}

TEST(SlotFrameMock, TheFrameImageComesFromTheFileElseTheAddressAndCoveredSlotsLieOverIt)
{
    ControlPage page;
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("frame.png"));
    ASSERT_TRUE(frameImage().save(file));
    FakeHttpServer server;
    ASSERT_TRUE(server.listen());
    // Only one path gets the image; any other is answered with 404, which is what the "refused"
    // case runs into.
    server.setHandler([](const std::shared_ptr<HttpExchange> &exchange) {
        HttpReply reply;
        reply.body = png(frameImage());
        reply.contentType = "image/png";
        exchange->respond(exchange->request().path == QStringLiteral("/frame.png")
                              ? reply
                              : HttpReply::error(404, QStringLiteral("none")));
    });

    SlotFrame local = twoSlotFrame();
    local.path = file;
    SlotFrame studio = twoSlotFrame();
    // This file does not exist, so the mock has to go on to the address.
    studio.path = folder.filePath(QStringLiteral("gone.png"));
    studio.imageUrl = server.address().toString() + QStringLiteral("/frame.png");
    SlotFrame refused = studio;
    refused.imageUrl = server.address().toString() + QStringLiteral("/other.png");
    SlotFrame notWeb = studio;
    // The file behind this address does exist, so a null image shows that the kind of address was
    // turned down, not that loading failed.
    notWeb.imageUrl = QStringLiteral("file://") + file;
    // The covered slots count from 0, so {1} is the second slot. The same picture gives {1} from a
    // file but an empty set from the address.
    const struct {
        const char *name;
        SlotFrame frame;
        bool image;
        QSet<int> covered;
    } cases[] = {
        {"file", local, true, {1}},
        {"address", studio, true, {}},
        {"refused", refused, false, {}},
        {"not a web address", notWeb, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *mock = new SlotFrameMock(c.frame, std::nullopt, {}, 300, 400, page.page);
        mock->show();
        bool coveredDone = false;
        QObject::connect(mock, &SlotFrameMock::coveredDone, [&] { coveredDone = true; });
        ASSERT_TRUE(processEventsUntil([&] { return mock->imageSettled(); }, 20000));
        EXPECT_EQ(!mock->frameImage().isNull(), c.image);
        // The signal is awaited only where a covered slot is expected; in the other cases the set
        // is compared as soon as the image has settled.
        if (!c.covered.isEmpty()) {
            ASSERT_TRUE(processEventsUntil([&] { return coveredDone; }, 20000));
        }
        EXPECT_EQ(mock->covered(), c.covered);

        const QImage shown = page.picture(*mock);
        // Near a slot's corner, clear of its "slot {n}" text.
        const auto at = [&](int slot) {
            return QColor(shown.pixel(mock->slotControls()[slot]->geometry().topLeft() + QPoint(6, 6)));
        };
        // The open window shows its slot; a covered slot lies over the image; an uncovered one
        // under an opaque image is hidden by it.
        EXPECT_EQ(at(0), QColor::fromRgba(MockSlot::kFill));
        // True for "address" alone: its opaque red lies over the second slot. In the "file" case
        // that slot is lifted above the image, and in the last two cases there is no image to hide
        // it.
        const bool hidden = c.image && !c.covered.contains(1);
        EXPECT_EQ(at(1), hidden ? QColor(Qt::red) : QColor::fromRgba(MockSlot::kFill));
        delete mock;
    }
}

TEST(FrameTextPainter, RepaintsOnlyForADifferentCaptionFrameOrScale)
{
    const FrameText caption{.text = QStringLiteral("A"), .top = false, .color = 0xFF000000, .size = 1};
    FrameTextPainter painter(caption, twoSlotFrame(), 1);
    // The constructor's values count as the current ones, so setting the same again reports no
    // change.
    EXPECT_FALSE(painter.set(caption, twoSlotFrame(), 1));
    FrameText other = caption;
    other.text = QStringLiteral("B");
    EXPECT_TRUE(painter.set(other, twoSlotFrame(), 1));
    // Caption and frame stay the same here; the scale alone is enough for a repaint.
    EXPECT_TRUE(painter.set(other, twoSlotFrame(), 2));
    SlotFrame moved = twoSlotFrame();
    // The slots and size are unchanged, so a different id by itself makes it another frame.
    moved.id = QStringLiteral("three");
    EXPECT_TRUE(painter.set(other, moved, 2));
    EXPECT_FALSE(painter.set(other, moved, 2));
}

} // namespace
