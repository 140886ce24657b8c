/*
 * Renders real pages through composeStrip and measures pixels of the decoded JPEG, covering
 * placement, captions, cropping, decoding size, overlays and errors. The fixture writes source
 * pictures into its own temporary folder, and compose passes their paths on and waits for the
 * encoded page. Expected positions come from the layout functions in layout pixels, while the page
 * has two output pixels per layout pixel, so at and greyRange double coordinates before reading.
 * Colours are compared with a tolerance because JPEG is lossy. The last test writes finished
 * strips to a folder that outlives the run.
 */
#include "base/errors.h"
#include "booth/core/argument_error.h"
#include "booth/core/compose_strip.h"
#include "booth/core/frame_library.h"
#include "booth/core/print_images.h"
#include "l10n/language.h"
#include "support/event_loop.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumivare {
namespace {

// Strongly different hues, so that near can tell two photos apart even after JPEG loss. An index
// passed to solid must stay below the length of this array.
const QColor kPhotoColours[] = {QColor(220, 40, 40),  QColor(40, 180, 60),  QColor(40, 70, 220), QColor(230, 200, 40),
                                QColor(200, 60, 200), QColor(40, 200, 200), QColor(240, 140, 30)};

class ComposeStripTest : public ::testing::Test {
protected:
    // The language is a process-wide singleton. It is fixed to English because one test compares
    // the exact error text, and the destructor resets it so that later tests don't inherit the
    // choice.
    ComposeStripTest() { l10n::Language::instance().set(l10n::AppLanguage::en); }
    ~ComposeStripTest() override { l10n::Language::instance().resetForTesting(); }

    // Paints a picture of the given size and saves it under the test's folder, returning the path.
    // The paint callback must cover the whole area, because a new QImage starts with uninitialised
    // pixels. The file suffix picks the format, as save gets no format name.
    QString photo(const QString &name, QSize size, const std::function<void(QPainter &, QSize)> &paint)
    {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        paint(painter, size);
        // The painter has to let go of the image before it is saved.
        painter.end();
        const QString path = temp_.filePath(name);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so can't be used
        // in a function that returns a QString.
        EXPECT_TRUE(image.save(path, nullptr, 95));
        return path;
    }
    QString solid(int index)
    {
        // The name depends on the index alone, so asking for the same index again within a test
        // overwrites the file with the same picture.
        return photo(QStringLiteral("solid%1.jpg").arg(index), QSize(900, 700),
                     [index](QPainter &p, QSize s) { p.fillRect(QRect(QPoint(), s), kPhotoColours[index]); });
    }
    QStringList solids(int count)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths.append(solid(i));
        return paths;
    }

    // An error raised while composing comes out of this call as an exception, which the error test
    // relies on. Bytes that are not a JPEG give a null image, since the format is forced, and then
    // fail the size check or the pixel checks.
    static QImage compose(const QStringList &paths, StripLayout layout, const QColor &background,
                          std::optional<QString> caption = std::nullopt, std::optional<QString> frame = std::nullopt)
    {
        const QByteArray jpeg = testing::await(composeStrip(paths, layout, background, caption, frame));
        return QImage::fromData(jpeg, "JPG");
    }

    // The output pixel at a point given in layout pixels.
    static QColor at(const QImage &page, QPointF point)
    {
        // Truncates to a whole output pixel: layout point (24, 416.5) reads pixel (48, 833).
        return page.pixelColor(int(point.x() * 2), int(point.y() * 2));
    }

    // Each channel is compared on its own, so a shift in one of them can't be balanced by the
    // others.
    static bool near(const QColor &a, const QColor &b, int tolerance = 24)
    {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
               std::abs(a.blue() - b.blue()) <= tolerance;
    }

    // Darkest and brightest grey level inside a layout rectangle.
    static std::pair<int, int> greyRange(const QImage &page, const QRectF &rect)
    {
        // Starting from the opposite ends lets the first sample set both values. A rectangle
        // without samples returns {255, 0}.
        int darkest = 255;
        int brightest = 0;
        // Steps of two output pixels take one sample per layout pixel, which is dense enough to
        // meet the strokes of a caption.
        for (int y = int(rect.top() * 2); y < int(rect.bottom() * 2); y += 2)
            for (int x = int(rect.left() * 2); x < int(rect.right() * 2); x += 2) {
                const int grey = qGray(page.pixel(x, y));
                darkest = std::min(darkest, grey);
                brightest = std::max(brightest, grey);
            }
        return {darkest, brightest};
    }

    // Holds the pictures of one test. gtest builds a new fixture for each test, and the folder is
    // deleted with it.
    QTemporaryDir temp_;
};

struct PlacementCase {
    StripLayout layout;
    int photoCount;
};

TEST_F(ComposeStripTest, PhotosFillEveryCellOfEveryPanelOnThePaper)
{
    const QColor paper(0x50, 0x60, 0x70);
    // Photo counts above, equal to and below the cells of a panel are mixed on purpose, to cover
    // ignoring, one-to-one use and repetition.
    const PlacementCase cases[] = {
        {StripLayout::strip2x6x3, 7},                                // extra photos are ignored
        {StripLayout::strip2x6x4, 4}, {StripLayout::double2x6x4, 2}, // fewer photos repeat
        {StripLayout::grid4x6, 4},    {StripLayout::single4x6, 1},    {StripLayout::pair4x6, 2},
        {StripLayout::stack4x6x3, 3}, {StripLayout::landscape6x4, 3},
    };
    for (const PlacementCase &c : cases) {
        SCOPED_TRACE(stripLayoutName(c.layout).toStdString());
        const QImage page = compose(solids(c.photoCount), c.layout, paper);
        // Fatal, because the pixel reads below would fall outside a page of another size.
        ASSERT_EQ(page.size(), (pixelSize(c.layout) * 2).toSize());
        const QList<QRectF> all = cells(c.layout);
        // Cells are listed panel by panel, and rows times columns counts those of one panel. That
        // makes the modulo below restart the photos on each panel.
        const int perPanel = metrics(c.layout).rows * metrics(c.layout).cols;
        for (int i = 0; i < all.size(); ++i) {
            const QRectF cell = all[i];
            // In double2x6x4 with 2 photos, cell 5 is 5 % 4 = 1 within its panel and 1 % 2 = 1, so
            // it shows the second photo. In landscape6x4 with 3 photos, cell 3 gives 3 % 3 = 0 and
            // starts over with the first.
            const QColor expected = kPhotoColours[(i % perPanel) % c.photoCount];
            // The centre shows which photo it is. The two corner points, 4 layout pixels in, show
            // that it reaches the cell's edges.
            for (const QPointF &inside :
                 {cell.center(), cell.topLeft() + QPointF(4, 4), cell.bottomRight() - QPointF(4, 4)})
                EXPECT_TRUE(near(at(page, inside), expected))
                    << "cell " << i << " at " << inside.x() << "," << inside.y();
            // Just outside the cell lies the paper (margin, gutter, footer or band).
            for (const QPointF &outside :
                 {QPointF(cell.left() - 4, cell.center().y()), QPointF(cell.center().x(), cell.top() - 4),
                  QPointF(cell.right() + 4, cell.center().y()), QPointF(cell.center().x(), cell.bottom() + 4)})
                EXPECT_TRUE(near(at(page, outside), paper))
                    << "beside cell " << i << " at " << outside.x() << "," << outside.y();
        }
        // No caption was passed, so the footer has to stay plain paper.
        for (const QRectF &footer : footers(c.layout))
            EXPECT_TRUE(near(at(page, footer.center()), paper));
    }
}

TEST_F(ComposeStripTest, CaptionGoesInEachFooterOrTurnedInTheRightBand)
{
    const QStringList photos = solids(1);
    // One footer is enough for a single strip; double2x6x4 below has one per panel and both are
    // checked.
    const QRectF footer = footers(StripLayout::strip2x6x3).first();

    const QImage light = compose(photos, StripLayout::strip2x6x3, Qt::white, QStringLiteral("Anna & Lan"));
    EXPECT_LT(greyRange(light, footer).first, 0x40); // dark text on light paper
    // On black paper the text turns light, so the brightest sample is the one that proves there is
    // ink.
    const QImage dark = compose(photos, StripLayout::strip2x6x3, Qt::black, QStringLiteral("Anna & Lan"));
    EXPECT_GT(greyRange(dark, footer).second, 0xC0);
    // A caption of spaces counts as none. The limit 0x20 instead of 0 leaves room for JPEG noise
    // on black.
    const QImage blank = compose(photos, StripLayout::strip2x6x3, Qt::black, QStringLiteral("   "));
    EXPECT_LT(greyRange(blank, footer).second, 0x20);

    const QImage twoStrips = compose(photos, StripLayout::double2x6x4, Qt::black, QStringLiteral("Anna"));
    for (const QRectF &each : footers(StripLayout::double2x6x4))
        EXPECT_GT(greyRange(twoStrips, each).second, 0xC0);

    const QImage landscape = compose(photos, StripLayout::landscape6x4, Qt::black, QStringLiteral("Anna & Lan"));
    // This layout has a footer as well, but the caption must leave it empty and go to the right
    // band.
    EXPECT_LT(greyRange(landscape, footers(StripLayout::landscape6x4).first()).second, 0x20);
    // Dereferencing is fine for landscape6x4, the layout whose geometry includes a right band.
    const QRectF band = *rightBand(StripLayout::landscape6x4);
    EXPECT_GT(greyRange(landscape, band).second, 0xC0);
    // Turned text: its ink reaches far up and down the band but stays in the middle across it.
    const QRectF upper(band.left(), band.top(), band.width(), band.height() * 0.35);
    const QRectF lower(band.left(), band.bottom() - band.height() * 0.35, band.width(), band.height() * 0.35);
    const QRectF outerStrip(band.left(), band.top(), band.width() * 0.08, band.height());
    EXPECT_GT(greyRange(landscape, upper).second, 0xC0);
    EXPECT_GT(greyRange(landscape, lower).second, 0xC0);
    EXPECT_LT(greyRange(landscape, outerStrip).second, 0x20);
}

TEST_F(ComposeStripTest, PhotoIsCroppedToCoverTheCellAroundItsCentre)
{
    // Green in the middle 400 of 1000 pixels, red outside: a 552 x 492 cell shows 561 x 500 of it.
    const QString wide = photo(QStringLiteral("wide.jpg"), QSize(1000, 500), [](QPainter &p, QSize s) {
        p.fillRect(QRect(QPoint(), s), kPhotoColours[0]);
        p.fillRect(QRect(300, 0, 400, s.height()), kPhotoColours[1]);
    });
    const QImage page = compose({wide}, StripLayout::strip2x6x3, Qt::white);
    const QRectF cell = cells(StripLayout::strip2x6x3).first();
    // Maps a fraction of the cell's width to the pixel at its middle height.
    const auto across = [&](double fraction) {
        return at(page, QPointF(cell.left() + cell.width() * fraction, cell.center().y()));
    };
    // The visible part runs from x = 219.5 to 780.5 of the photo. The four fractions fall at about
    // 248, 332, 668 and 752, so red, green, green, red. Squeezing the full 1000 pixels into the
    // cell would put 0.2 at x = 200, which is red, and fail.
    EXPECT_TRUE(near(across(0.05), kPhotoColours[0]));
    EXPECT_TRUE(near(across(0.2), kPhotoColours[1]));
    EXPECT_TRUE(near(across(0.8), kPhotoColours[1]));
    EXPECT_TRUE(near(across(0.95), kPhotoColours[0]));
}

TEST_F(ComposeStripTest, DecodesAtTheSmallestCoveringSizeButNeverAboveTheFile)
{
    const auto fill = [](QPainter &p, QSize s) { p.fillRect(QRect(QPoint(), s), Qt::gray); };
    // The target is a 552 x 492 cell at two output pixels per layout pixel. Covering it needs the
    // larger of 1104 / 3000 = 0.368 and 984 / 2000 = 0.492, and 3000 x 0.492 = 1476.
    EXPECT_EQ(decodeCovering(photo(QStringLiteral("big.jpg"), QSize(3000, 2000), fill), QSizeF(1104, 984)).size(),
              QSize(1476, 984));
    // Covering would need a scale of 19.68, so the picture is returned at its own size. Callers
    // have to accept an image smaller than the target.
    EXPECT_EQ(decodeCovering(photo(QStringLiteral("small.jpg"), QSize(100, 50), fill), QSizeF(1104, 984)).size(),
              QSize(100, 50));

    // A camera file stored on its side: sizes are those of the upright picture.
    QImage stored(400, 200, QImage::Format_RGB32);
    stored.fill(Qt::gray);
    const QString turned = temp_.filePath(QStringLiteral("turned.jpg"));
    QImageWriter writer(turned);
    // The rotation is stored as metadata and the pixels stay 400 x 200, so only a reader that
    // applies it sees 200 x 400.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(stored));
    EXPECT_EQ(imageSize(turned), QSize(200, 400));
    // The scale is 50 / 200 = 0.25 on the upright size. Leaving the rotation out would give 100 x
    // 50.
    EXPECT_EQ(decodeCovering(turned, QSizeF(50, 50)).size(), QSize(50, 100));
}

TEST_F(ComposeStripTest, OverlayGoesOnEachPanelOnlyWhenItHasThePanelsShape)
{
    // A red patch in the overlay's top-left corner, transparent elsewhere.
    const auto overlay = [this](const QString &name, QSize size) {
        // Needs an alpha channel, and a PNG file to keep it. JPEG would lose the transparency and
        // hide the page.
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.fillRect(QRect(0, 0, size.width() / 10, size.height() / 10), kPhotoColours[0]);
        painter.end();
        const QString path = temp_.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    };
    const QStringList photos = solids(2);
    // 300 x 900 has the 1:3 shape of a 600 x 1800 panel, so it is drawn once on each. The patch
    // grows to 60 x 180, and the second panel starts at x = 600, which puts a patch at x = 612
    // too. Both points lie in the margin, clear of the photos.
    const QImage perStrip = compose(photos, StripLayout::double2x6x4, Qt::white, std::nullopt,
                                    overlay(QStringLiteral("strip.png"), QSize(300, 900)));
    EXPECT_TRUE(near(at(perStrip, QPointF(12, 12)), kPhotoColours[0]));
    EXPECT_TRUE(near(at(perStrip, QPointF(612, 12)), kPhotoColours[0]));

    // 400 x 900 is not 1:3, so it is drawn once over the 1200 x 1800 page. Its patch becomes 120
    // wide, so x = 110 is inside it and x = 130 outside.
    const QImage stretched = compose(photos, StripLayout::double2x6x4, Qt::white, std::nullopt,
                                     overlay(QStringLiteral("sheet.png"), QSize(400, 900)));
    EXPECT_TRUE(near(at(stretched, QPointF(12, 12)), kPhotoColours[0]));
    EXPECT_TRUE(near(at(stretched, QPointF(612, 12)), Qt::white));
    // The stretched patch is a tenth of the whole page wide.
    EXPECT_TRUE(near(at(stretched, QPointF(110, 12)), kPhotoColours[0]));
    EXPECT_TRUE(near(at(stretched, QPointF(130, 12)), Qt::white));
}

TEST_F(ComposeStripTest, RefusesAnEmptyListAndReportsUnreadablePhotos)
{
    // Caught by hand instead of with EXPECT_THROW, to look at the message and the argument name as
    // well.
    try {
        compose({}, StripLayout::strip2x6x3, Qt::white);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("No photos"));
        EXPECT_EQ(error.argument(), QStringLiteral("imagePaths"));
    }
    const QString broken = temp_.filePath(QStringLiteral("broken.jpg"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // pair4x6 has two cells, so the broken second photo is really needed; a layout with one cell
    // would ignore it.
    EXPECT_THROW(compose({solid(0), broken}, StripLayout::pair4x6, Qt::white), FileSystemError);
    EXPECT_THROW(compose({temp_.filePath(QStringLiteral("missing.jpg"))}, StripLayout::pair4x6, Qt::white),
                 FileSystemError);
}

// Leaves one strip per layout, each in another built-in style, for a person to look at.
TEST_F(ComposeStripTest, WritesASampleOfEveryLayout)
{
    QStringList photos;
    for (int i = 0; i < 4; ++i)
        photos.append(photo(QStringLiteral("sample%1.jpg").arg(i), QSize(1200, 900), [i](QPainter &p, QSize s) {
            QLinearGradient gradient(0, 0, s.width(), s.height());
            gradient.setColorAt(0, kPhotoColours[i].lighter(150));
            gradient.setColorAt(1, kPhotoColours[(i + 2) % 7].darker(130));
            p.fillRect(QRect(QPoint(), s), gradient);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(255, 255, 255, 170));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPoint(s.width() / 2, s.height() / 2), s.height() / 4, s.height() / 4);
        }));
    // The folder comes from a compile-time definition and lies apart from temp_, so the strips
    // remain after the test.
    const QString out = QStringLiteral(LUMIVARE_STRIPS_DIR);
    ASSERT_TRUE(QDir().mkpath(out));
    const FrameLibrary frames(temp_.filePath(QStringLiteral("frames")));
    const QList<BoothFrameStyle> &styles = builtInFrameStyles();
    for (int i = 0; i < int(kStripLayouts.size()); ++i) {
        const StripLayout layout = kStripLayouts[i];
        // The modulo keeps the index valid if there are ever more layouts than styles.
        const BoothFrameStyle &style = styles[i % styles.size()];
        // The overlay is first copied out of the resources to a real file, because composeStrip
        // takes a path.
        const QString frame = testing::await(frames.stripFramePath(style, layout));
        const QByteArray jpeg = testing::await(composeStrip(photos, layout, QColor::fromRgba(style.background),
                                                            QStringLiteral("Anna & Lan · 03.05.2024"), frame));
        QFile file(out + "/" + stripLayoutName(layout) + "-" + style.id + ".jpg");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(jpeg), jpeg.size());
        EXPECT_EQ(QImage::fromData(jpeg).size(), (pixelSize(layout) * 2).toSize());
    }
}

} // namespace
} // namespace lumivare
