// The pages of a print document, read back from the PDF: page count, page size, where the image lands.
#include "base/errors.h"
#include "l10n/tr.h"
#include "pdf_probe.h"
#include "print/print_image.h"
#include "print/print_service.h"
#include "support/event_loop.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// A point of the page (fractions of its width and height) and the tone expected there.
struct Probe {
    double fx;
    double fy;
    Tone tone;
};

// copies and pages are separate because they can differ: 0 copies still give 1 page. Sizes are in
// points, 72 to the inch, so 4 x 6 inches is 288 x 432. The probes are checked on every page of
// the case.
struct LayoutCase {
    const char *name;
    QByteArray image;
    PrintSize size;
    int copies;
    int pages;
    QSizeF pagePoints;
    std::vector<Probe> probes;
};

QByteArray exifTurnedJpeg()
{
    // Stored landscape, red left; orientation 6 shows it upright as a portrait, red on top.
    return withExifOrientation(twoToneImage({1800, 1200}, Halves::leftRight, "JPEG"), 6);
}

// The red and blue halves make turning visible: left and right stay so on an unturned page, while
// a counter-clockwise turn puts red at the bottom. Probes near the corners show whether the image
// fills the page, and white ones that it does not.
std::vector<LayoutCase> layoutCases()
{
    const QByteArray strip = twoToneImage({600, 1800}, Halves::leftRight);
    const QByteArray landscape = twoToneImage({1800, 1200}, Halves::leftRight);
    const QByteArray square = twoToneImage({1000, 1000}, Halves::leftRight);
    // Split top to bottom, so that seeing red at the very top and blue at the very bottom proves
    // that neither end was cropped.
    const QByteArray tallStrip = twoToneImage({600, 1800}, Halves::topBottom);
    const QByteArray wideStrip = twoToneImage({1800, 600}, Halves::leftRight);
    // A strip on paper of another shape: whole, centred, white beside it.
    const std::vector<Probe> wholeStrip = {
        {0.5, 0.02, Tone::red}, {0.5, 0.98, Tone::blue}, {0.1, 0.3, Tone::white}, {0.9, 0.7, Tone::white}};
    // Worked positions: on 5x7 a strip 504 points high is 168 wide and covers 0.27 to 0.73 of the
    // width, so 0.1 and 0.9 are white. On 4x6 each of two strips takes half the width, which puts
    // the colour changes at 0.25, 0.5 and 0.75. The square is scaled to 432 x 432 and loses 72
    // points on each side, so its colours still meet in the middle.
    return {
        {"strip on 5x7 is fitted whole", tallStrip, PrintSize::in5x7, 1, 1, {360, 504}, wholeStrip},
        {"strip on A6 is fitted whole", tallStrip, PrintSize::a6, 1, 1, {297.64, 419.53}, wholeStrip},
        {"strip on A5 is fitted whole", tallStrip, PrintSize::a5, 1, 1, {419.53, 595.28}, wholeStrip},
        {"strip on A4 is fitted whole", tallStrip, PrintSize::a4, 1, 1, {595.28, 841.89}, wholeStrip},
        {"wide strip on A4 is turned and fitted whole",
         wideStrip,
         PrintSize::a4,
         1,
         1,
         {595.28, 841.89},
         {{0.5, 0.25, Tone::blue}, {0.5, 0.75, Tone::red}, {0.1, 0.5, Tone::white}, {0.9, 0.5, Tone::white}}},
        {"strip on 4x6: two strips side by side",
         strip,
         PrintSize::in4x6,
         1,
         1,
         {288, 432},
         {{0.12, 0.5, Tone::red},
          {0.38, 0.5, Tone::blue},
          {0.62, 0.5, Tone::red},
          {0.88, 0.5, Tone::blue},
          {0.12, 0.03, Tone::red},
          {0.88, 0.97, Tone::blue}}},
        {"strip on 2x6: one strip",
         strip,
         PrintSize::in2x6,
         1,
         1,
         {144, 432},
         {{0.25, 0.5, Tone::red}, {0.75, 0.5, Tone::blue}, {0.05, 0.03, Tone::red}, {0.95, 0.97, Tone::blue}}},
        // Turned counter-clockwise: the left (red) half goes to the bottom; the page is filled.
        {"landscape on 4x6 is turned",
         landscape,
         PrintSize::in4x6,
         1,
         1,
         {288, 432},
         {{0.5, 0.25, Tone::blue}, {0.5, 0.75, Tone::red}, {0.03, 0.03, Tone::blue}, {0.97, 0.97, Tone::red}}},
        {"landscape on A4 is turned",
         landscape,
         PrintSize::a4,
         1,
         1,
         {595.28, 841.89},
         {{0.5, 0.25, Tone::blue}, {0.5, 0.75, Tone::red}, {0.03, 0.03, Tone::blue}, {0.97, 0.97, Tone::red}}},
        // Covers the page: cropped at the sides, centred, not turned.
        {"square on 4x6 is not turned",
         square,
         PrintSize::in4x6,
         1,
         1,
         {288, 432},
         {{0.25, 0.5, Tone::red}, {0.75, 0.5, Tone::blue}, {0.03, 0.03, Tone::red}, {0.97, 0.97, Tone::blue}}},
        {"EXIF orientation gives the displayed shape",
         exifTurnedJpeg(),
         PrintSize::in4x6,
         1,
         1,
         {288, 432},
         {{0.5, 0.25, Tone::red}, {0.5, 0.75, Tone::blue}}},
        {"one page per copy", square, PrintSize::in5x7, 3, 3, {360, 504}, {{0.25, 0.5, Tone::red}}},
        {"no copies still makes a page", square, PrintSize::a6, 0, 1, {297.64, 419.53}, {{0.25, 0.5, Tone::red}}},
    };
}

} // namespace

TEST(PrintPdf, PagesAndPlacement)
{
    QTemporaryDir dir;
    for (const LayoutCase &c : layoutCases()) {
        SCOPED_TRACE(c.name);
        const QByteArray pdf = await(PrintService::buildPdf(c.image, c.size, c.copies));
        // The case name becomes the file name, so its spaces and colons are replaced first.
        const QString path = dir.filePath(QString(c.name).replace(' ', '_').replace(':', '_') + ".pdf");
        ASSERT_TRUE(writeFile(path, pdf));

        const std::optional<std::vector<QSizeF>> sizes = pdfPageSizes(path);
        // Has to end the test when there is no value, as the list is dereferenced next.
        ASSERT_TRUE(sizes) << "pdfinfo (poppler-utils) could not read " << path.toStdString();
        // The count is settled before any page is rendered, so the loop below asks only for pages
        // that exist.
        ASSERT_EQ(int(sizes->size()), c.pages);
        // Qt's PDF writer gives page sizes in whole points (A4: 595 x 842).
        for (const QSizeF &page : *sizes) {
            // Half a point covers the rounding: the largest gap is on A5 and A6, where 419.53
            // becomes 420.
            EXPECT_NEAR(page.width(), c.pagePoints.width(), 0.5);
            EXPECT_NEAR(page.height(), c.pagePoints.height(), 0.5);
        }
        for (int page = 1; page <= c.pages; ++page) {
            // At the default 36 dpi a 4x6 page is 144 x 216 pixels, so the probe at 0.12, 0.5
            // reads pixel 17, 108, the middle of the first strip's red half.
            const QImage rendered = renderPdfPage(path, page);
            ASSERT_FALSE(rendered.isNull());
            for (const Probe &probe : c.probes) {
                // Names are compared instead of enum values so that a failure prints "red" or
                // "blue".
                EXPECT_STREQ(toneName(toneAt(rendered, probe.fx, probe.fy)), toneName(probe.tone))
                    << "page " << page << " at " << probe.fx << ", " << probe.fy;
            }
        }
    }
}

TEST(PrintPdf, BytesThatAreNoImageFail)
{
    try {
        // The bytes are looked at before any page is made, so the failure arrives as an Error with
        // a message for the user and not as an empty PDF.
        await(PrintService::buildPdf("not an image", PrintSize::in4x6, 1));
        FAIL() << "expected an error";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), l10n::tr("Unsupported or unreadable image"));
    }
}

TEST(PrintPdf, HugeImagesAreDecodedAtPrintResolution)
{
    // 600 pixels per inch of the page's longer side: 3600 for a 6 inch page.
    ASSERT_EQ(printPixelLimit(PrintSize::in4x6), 3600);
    // The longer side shrinks from 4800 to 3600, a factor of 0.75, and the shorter one follows
    // from 1200 to 900.
    const QImage image = decodePrintImage(twoToneImage({4800, 1200}, Halves::leftRight, "JPEG"), 3600);
    EXPECT_EQ(image.size(), QSize(3600, 900));
    const QImage small = decodePrintImage(twoToneImage({1200, 800}, Halves::leftRight), 3600);
    // An image below the limit keeps its size; the limit never enlarges.
    EXPECT_EQ(small.size(), QSize(1200, 800));
}
