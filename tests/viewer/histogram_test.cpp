// The tone counts of a preview and the card that draws them.
#include "viewer_fixture.h"

#include "ui/viewer/histogram.h"
#include "ui/viewer/histogram_card.h"

#include "base/errors.h"

#include <numeric>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

class HistogramTest : public ViewerFixture {};

int total(const Histogram::Counts &counts)
{
    return std::accumulate(counts.begin(), counts.end(), 0);
}

// A horizontal ramp from black to white: in a width of 320 column 0 gets 0 and column 319 gets 319
// * 255 / 319 = 255. The width must be at least 2, or the division is by zero.
QImage greyRamp(QSize size)
{
    QImage image(size, QImage::Format_Grayscale8);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.scanLine(y)[x] = static_cast<uchar>(x * 255 / (size.width() - 1));
    return image;
}

TEST_F(HistogramTest, CountsOfDecodedPreviews)
{
    // Decoded at 160 wide, the height in proportion.
    {
        SCOPED_TRACE("pure white");
        // 640 x 320 shrinks to 160 x 80, that is 12800 pixels. White is 255 in each channel, so
        // they all land in bin 63, the last one, and no other bin may hold a count.
        const Histogram histogram = await(Histogram::of(solidJpeg(Qt::white, QSize(640, 320))));
        for (const Histogram::Counts *channel :
             {&histogram.red, &histogram.green, &histogram.blue, &histogram.luminance}) {
            EXPECT_EQ((*channel)[63], 160 * 80);
            EXPECT_EQ(total(*channel), 160 * 80);
        }
    }
    {
        SCOPED_TRACE("grey ramp");
        const Histogram histogram = await(Histogram::of(jpegOf(greyRamp(QSize(320, 40)))));
        EXPECT_EQ(total(histogram.red), 160 * 20);
        EXPECT_GT(*std::max_element(histogram.red.begin(), histogram.red.end()), 0);
        // Grey has equal red, green and blue, so the weights of the luminance must give the same
        // level back, bin for bin.
        EXPECT_EQ(histogram.green, histogram.red);
        EXPECT_EQ(histogram.blue, histogram.red);
        EXPECT_EQ(histogram.luminance, histogram.red);
        EXPECT_GT(histogram.red[0], 0);
        EXPECT_GT(histogram.red[63], 0);
    }
    {
        SCOPED_TRACE("pure colour");
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        // count() takes the image itself, without a JPEG in between, so the 8 x 8 = 64 pixels can
        // be checked exactly.
        const Histogram histogram = Histogram::count(red);
        EXPECT_EQ(histogram.red[63], 64);
        EXPECT_EQ(histogram.green[0], 64);
        EXPECT_EQ(histogram.luminance[13], 64); // 54 x 255 / 1024
    }
    // Bytes that do not decode must end the task with an Error, not with an empty histogram.
    EXPECT_THROW(await(Histogram::of(QByteArray("not a picture"))), Error);
}

TEST_F(HistogramTest, TheCardBlendsTowardsWhiteOnDarkAndTowardsDarkOnLight)
{
    Histogram flat;
    // Equal counts in all bins make the curves level, so the point sampled below does not depend
    // on which bin it falls in.
    for (Histogram::Counts *channel : {&flat.red, &flat.green, &flat.blue, &flat.luminance})
        channel->fill(100);
    HistogramCard card;
    card.setHistogram(flat);
    card.show();
    EXPECT_TRUE(card.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(card.size(), QSize(168, 58));

    // One point low in the plot and one in the strip above it. Each picture is judged by the
    // difference of the two, which leaves the card's own background out of it.
    const QPoint plot(84, 40), margin(84, 2);
    ui::applyTheme(*qApp, ui::buildTheme(ui::Brightness::light, false));
    drainEvents();
    const QImage light = card.grab().toImage();
    ui::applyTheme(*qApp, ui::buildTheme(ui::Brightness::dark, false));
    drainEvents();
    const QImage dark = card.grab().toImage();

    EXPECT_LT(light.pixelColor(plot).lightness(), light.pixelColor(margin).lightness() - 40);
    EXPECT_GT(dark.pixelColor(plot).lightness(), dark.pixelColor(margin).lightness() + 80);
    // The difference alone would also pass for a mid grey; this asks that the overlapping channels
    // come close to white, on a scale that ends at 255.
    EXPECT_GT(dark.pixelColor(plot).lightness(), 200);
}

} // namespace
