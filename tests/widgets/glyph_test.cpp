// Every icon a screen names must be drawable: the icon font has it, or we draw it ourselves.
#include "ui/widgets/glyph.h"
#include "ui/widgets/painted_glyphs.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRawFont>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace lumivare::ui;

namespace {

// The note in use never reaches the drawing code: it appears in failure messages and as the label
// on the sheet, so its wording is free.
struct ScreenGlyph {
    char32_t codePoint;
    const char *use;
};

// Every code point the screens use; a screen that names a new one adds it here.
const ScreenGlyph kScreenGlyphs[] = {
    // live view buttons
    {0xE3E8, "mirror the live view"},
    {0xF015, "live view grid"},
    {0xE047, "stop live view"},
    // kiosk order screen
    {0xEF6E, "order code"},
    {0xE41D, "package"},
    {0xE412, "camera"},
    {0xE425, "timer"},
    {0xE413, "photo library"},
    {0xE8AD, "prints"},
    {0xEA21, "people"},
    {0xEF63, "total price"},
    // kiosk QR screen
    {0xE2BF, "cloud with a tick"},
    // kiosk shooting screen
    {0xE5CD, "close"},
    {0xE663, "style"},
    {0xE5CB, "previous"},
    {0xE5CC, "next"},
    {0xE9BA, "end session"},
    {0xE3EC, "grid on"},
    {0xE3EB, "grid off"},
    {0xEAAB, "rotate"},
    {0xE8C7, "remote shutter"},
    {0xF083, "warning"},
    {0xF8B6, "end question"},
    {0xF1A8, "no camera"},
    {0xF15C, "camera file upload"},
    {0xF097, "edited copy upload"},
    {0xE668, "all uploaded"},
    // editing rail
    {0xF720, "presets"},
    {0xE429, "adjust"},
    {0xE40A, "colour match"},
    {0xEF4E, "portrait"},
    {0xE6D0, "smart eraser"},
    {0xEF7B, "clothing"},
    {0xE65F, "AI tools"},
    {0xEA67, "ID photo"},
    {0xE155, "liquify"},
    {0xE3BE, "crop"},
    {0xE8B3, "history"},
    {0xEF69, "booth"},
    {0xE8B8, "settings"},
    {0xE312, "keyboard shortcuts"},
    {0xE887, "help"},
    // editing panel frame and controls
    {0xE5D4, "more sync options"},
    {0xE15B, "slider minus"},
    {0xE145, "slider plus"},
    // editing panels
    {0xE166, "undo last stroke"},
    {0xF053, "restore original pixels"},
    {0xE6B8, "export"},
    {0xE2C8, "folder"},
};

// Pads to at least four hex digits and upper-cases the whole text, so 0xE412 gives "U+E412", and a
// code point above 0xFFFF would take five digits. The result is a std::string so that it can be
// streamed into a gtest message or joined for SCOPED_TRACE.
std::string hex(char32_t codePoint)
{
    return QStringLiteral("U+%1").arg(static_cast<uint>(codePoint), 4, 16, QLatin1Char('0')).toUpper().toStdString();
}

// The bounding box of the pixels that carry ink, and whether all of them are in the colour.
struct Ink {
    QRect box;
    int pixels = 0;
    // Starts true and can only be cleared, so an image without ink reports true as well. The tests
    // that check it therefore also check the pixel count.
    bool onlyColour = true;
};

// Measures what was really drawn, so the tests need no reference pictures. pixelColor gives
// unpremultiplied channels, and the caller passes the colour it asked the glyph to be painted in.
Ink inkOf(const QImage &image, QColor colour)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Pixels less than about half opaque count as background. That leaves out the faint
            // outer edge, and it keeps the colour check meaningful: at alpha 128 one step of a
            // stored premultiplied channel is about 2 after unpremultiplying, still within the
            // tolerance of 3, while at low alpha the error would be far larger.
            if (pixel.alpha() < 128)
                continue;
            ++ink.pixels;
            // A default QRect is null, and uniting it with another rectangle gives that other one,
            // so the first ink pixel sets the box and later ones widen it. Without ink the box
            // stays null.
            ink.box |= QRect(x, y, 1, 1);
            // Edges are blended; unpremultiplying them may move a channel by a little.
            if (std::abs(pixel.red() - colour.red()) > 3 || std::abs(pixel.green() - colour.green()) > 3 ||
                std::abs(pixel.blue() - colour.blue()) > 3)
                ink.onlyColour = false;
        }
    }
    return ink;
}

TEST(GlyphTest, TheIconFontComesFromTheResources)
{
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf")));
    EXPECT_EQ(Glyph::fontFamily(), "Material Icons");
    EXPECT_TRUE(Glyph::inFont(0xE412));
    EXPECT_FALSE(Glyph::inFont(0xF15C));
    // A plain letter must be refused too; a lookup that fell back to some text font would accept
    // it.
    EXPECT_FALSE(Glyph::inFont(U'A'));
}

TEST(GlyphTest, EveryCodePointOfTheScreensCanBeDrawn)
{
    // EXPECT rather than ASSERT, so a single run lists all the code points that cannot be drawn,
    // each with its number and use.
    for (const ScreenGlyph &glyph : kScreenGlyphs)
        EXPECT_TRUE(Glyph::exists(glyph.codePoint)) << hex(glyph.codePoint) << " (" << glyph.use << ")";
}

// Holds the painted list from both sides: it may not overlap the font, and it may not contain
// anything missing from kScreenGlyphs. Dropping a glyph from the screens therefore means dropping
// its drawing as well.
TEST(GlyphTest, WeDrawOnlyWhatTheFontLacksAndAScreenUses)
{
    QSet<char32_t> used;
    for (const ScreenGlyph &glyph : kScreenGlyphs)
        used.insert(glyph.codePoint);
    const QList<char32_t> painted = paintedCodePoints();
    // With an empty list the loop below would pass without checking anything.
    EXPECT_FALSE(painted.isEmpty());
    for (const char32_t codePoint : painted) {
        EXPECT_FALSE(Glyph::inFont(codePoint)) << hex(codePoint) << ": the font has it, so ours never shows";
        EXPECT_TRUE(used.contains(codePoint)) << hex(codePoint) << ": no screen uses it";
        EXPECT_TRUE(Glyph::isPainted(codePoint));
    }
    // The first test shows the font has this one, so it must not count as painted; an isPainted
    // that said yes to everything would fail here.
    EXPECT_FALSE(Glyph::isPainted(0xE412));
}

// QRawFont reads the file directly, without the font database, so no other font can stand in for a
// missing character. The size of 24 has no bearing on which characters are supported.
TEST(GlyphTest, TheInstalledFontLacksExactlyTheCodePointsWeDraw)
{
    // The font the build compiled in, read from where Debian installs it.
    const QRawFont installed(QStringLiteral(LUMIVARE_ICON_FONT), 24);
    // An invalid raw font supports no character, so going on would report each glyph the font
    // should hold instead of the real cause, the path.
    ASSERT_TRUE(installed.isValid()) << LUMIVARE_ICON_FONT;
    // Exactly one source must provide each code point. The check fails both when the font lacks
    // one that we do not draw and when a newer font gains one that we still draw.
    for (const ScreenGlyph &glyph : kScreenGlyphs)
        EXPECT_EQ(installed.supportsCharacter(static_cast<uint>(glyph.codePoint)), !Glyph::isPainted(glyph.codePoint))
            << hex(glyph.codePoint) << " (" << glyph.use << ")";
    // The comparison above would still hold if the font gained one of these and we stopped drawing
    // it, so these three are pinned by number.
    for (const char32_t codePoint : {0xF720, 0xE6D0, 0xEF7B})
        EXPECT_TRUE(Glyph::isPainted(codePoint)) << hex(codePoint);
}

TEST(GlyphTest, EveryGlyphPaintsCentredInsideItsBoxInItsColour)
{
    // Three clearly different channels, so swapped channels or a default black would show in the
    // colour check.
    const QColor colour(200, 30, 60);
    constexpr int kSize = 48;
    for (const ScreenGlyph &glyph : kScreenGlyphs) {
        SCOPED_TRACE(hex(glyph.codePoint) + " " + glyph.use);
        // A larger canvas than the box, so ink outside the box would show.
        QImage canvas(kSize * 2, kSize * 2, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the canvas is read.
            QPainter painter(&canvas);
            // The box starts at 24 on a canvas of 96, which leaves a margin of 24 on all sides and
            // puts the centre of the box at (48, 48), the point the offset below is measured from.
            Glyph::paint(painter, QRectF(kSize / 2, kSize / 2, kSize, kSize), glyph.codePoint, colour);
        }
        const Ink ink = inkOf(canvas, colour);
        // 48 * 48 / 40 is 57 in whole numbers, so a glyph needs at least 58 ink pixels. This
        // catches an empty drawing while thin shapes such as the slider minus can still pass.
        EXPECT_GT(ink.pixels, kSize * kSize / 40) << "hardly any ink";
        // QRect::contains is false for a null rectangle, so a glyph without ink fails here too.
        EXPECT_TRUE(QRect(kSize / 2, kSize / 2, kSize, kSize).contains(ink.box));
        // The box is converted to QRectF first because QRect::center works on whole, inclusive
        // pixels: ink in columns 36 to 59 has its centre at 48 as a QRectF but at 47 as a QRect.
        const QPointF offset = QRectF(ink.box).center() - QPointF(kSize, kSize);
        // Some shapes are lopsided by design, so their centre may lie up to 48 / 6 = 8 pixels from
        // the middle on either axis.
        EXPECT_LE(std::abs(offset.x()), kSize / 6.0) << "centre of ink at " << offset.x() << ", " << offset.y();
        EXPECT_LE(std::abs(offset.y()), kSize / 6.0) << "centre of ink at " << offset.x() << ", " << offset.y();
        EXPECT_TRUE(ink.onlyColour);
    }
}

TEST(GlyphTest, AFontGlyphFillsTheEmSquareOfTheBox)
{
    // The stop glyph is the square from 6 to 18 of the 24-unit em, so it shows where the font's
    // em lands in the box; a wrong baseline or size moves or scales it.
    for (const QRectF &box : {QRectF(0, 0, 48, 48), QRectF(10, 0, 48, 80), QRectF(0, 30, 96, 48)}) {
        // Large enough for all three boxes: the widest ends at x = 96 and the tallest at y = 80.
        QImage canvas(120, 120, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        {
            QPainter painter(&canvas);
            Glyph::paint(painter, box, 0xE047, Qt::black);
        }
        // In a box that is not square the em takes the shorter side and is centred. For the box at
        // (10, 0) of 48 by 80, side is 48 and the centre is (34, 40), so the stop square should
        // start at (22, 28) and measure 24 by 24.
        const qreal side = qMin(box.width(), box.height());
        const QPointF centre = box.center();
        const QRect expected(qRound(centre.x() - side / 4), qRound(centre.y() - side / 4), qRound(side / 2),
                             qRound(side / 2));
        const QRect ink = inkOf(canvas, Qt::black).box;
        // Rounding may move either edge by one pixel, which is why the width and height below are
        // allowed two.
        EXPECT_LE(std::abs(ink.left() - expected.left()), 1) << ink.left() << " vs " << expected.left();
        EXPECT_LE(std::abs(ink.top() - expected.top()), 1) << ink.top() << " vs " << expected.top();
        EXPECT_LE(std::abs(ink.width() - expected.width()), 2) << ink.width() << " vs " << expected.width();
        EXPECT_LE(std::abs(ink.height() - expected.height()), 2) << ink.height() << " vs " << expected.height();
    }
}

// A sheet of every glyph the screens use, large and small, for a person to look at; the ones we
// draw ourselves are framed.
TEST(GlyphTest, TheSheetOfEveryGlyph)
{
    // mkpath also succeeds when the directory is already there, so repeated runs work. Without the
    // directory the save at the end could not succeed.
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    constexpr int kColumns = 8, kCell = 120;
    // Rounds up so that a partly filled last row gets its space: 17 glyphs in 8 columns would need
    // (17 + 7) / 8 = 3 rows.
    const int rows = (std::size(kScreenGlyphs) + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kCell, rows * kCell, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont label = painter.font();
    // A size in pixels keeps the labels the same whatever the screen's resolution, and they must
    // fit a fixed cell.
    label.setPixelSize(11);
    painter.setFont(label);
    for (size_t i = 0; i < std::size(kScreenGlyphs); ++i) {
        const ScreenGlyph &glyph = kScreenGlyphs[i];
        // The index runs along the rows: i = 10 gives column 2 and row 1, so that cell starts at
        // (240, 120).
        const QRect cell(int(i % kColumns) * kCell, int(i / kColumns) * kCell, kCell, kCell);
        if (Glyph::isPainted(glyph.codePoint)) {
            painter.setPen(QColor(230, 120, 0));
            // drawRect with a thin pen draws its right and bottom lines one pixel beyond the
            // rectangle's size, so taking 3 off there and 2 at the top left leaves an even margin
            // of 2 pixels.
            painter.drawRect(cell.adjusted(2, 2, -3, -3));
        }
        Glyph::paint(painter, QRectF(cell.left() + 12, cell.top() + 12, 48, 48), glyph.codePoint, Qt::black);
        Glyph::paint(painter, QRectF(cell.left() + 72, cell.top() + 24, 24, 24), glyph.codePoint, Qt::black);
        // A dark tile behind a third, white copy, since the screens also show glyphs in white and
        // this sheet is white itself.
        painter.fillRect(QRect(cell.left() + 72, cell.top() + 52, 20, 20), Qt::black);
        Glyph::paint(painter, QRectF(cell.left() + 72, cell.top() + 52, 20, 20), glyph.codePoint, Qt::white);
        // The frame leaves an orange pen behind, so the label sets its own.
        painter.setPen(Qt::black);
        // The label starts 76 pixels down, just below the dark tile, which ends at 52 + 20 = 72.
        painter.drawText(cell.adjusted(4, 76, -4, -4), Qt::AlignHCenter | Qt::TextWordWrap,
                         QString::fromStdString(hex(glyph.codePoint)) + QLatin1Char('\n') +
                             QString::fromUtf8(glyph.use));
    }
    // Here the painter shares its scope with the sheet, so it is ended by hand before the image is
    // saved.
    painter.end();
    EXPECT_TRUE(sheet.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(QStringLiteral("glyphs.png"))));
}

TEST(GlyphTest, PixmapsAndIconsCarryTheGlyphAtTheirSize)
{
    // This code point is missing from the font, so the pixmap covers the glyphs we draw, while the
    // icon below uses one from the font.
    const QPixmap sharp = Glyph::pixmap(0xF15C, 24, Qt::white, 2);
    // QPixmap::size counts device pixels: 24 at a ratio of 2 makes 48.
    EXPECT_EQ(sharp.size(), QSize(48, 48));
    EXPECT_EQ(sharp.devicePixelRatio(), 2);
    EXPECT_GT(inkOf(sharp.toImage(), Qt::white).pixels, 100);

    const QIcon icon = Glyph::icon(0xE412, 20, Qt::black, Qt::gray);
    // The ratio is given as 1 so that the ink counts below do not depend on the screen's scale.
    const QImage normal = icon.pixmap(QSize(20, 20), 1, QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(20, 20), 1, QIcon::Disabled).toImage();
    EXPECT_GT(inkOf(normal, Qt::black).pixels, 20);
    EXPECT_TRUE(inkOf(normal, Qt::black).onlyColour);
    EXPECT_GT(inkOf(disabled, Qt::gray).pixels, 20);
    // When an icon holds no disabled pixmap, Qt derives a dimmed one from the normal one. An exact
    // match with the given grey shows that the icon brings its own.
    EXPECT_TRUE(inkOf(disabled, Qt::gray).onlyColour);
}

} // namespace
