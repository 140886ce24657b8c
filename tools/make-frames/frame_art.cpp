/*
 * Paints the decoration of a photo frame, chosen by style id, as a transparent image to lay over
 * the photos. overlay() looks the style up in painters() and runs it on an empty page; preview()
 * puts placeholder photos on a background colour and draws that same overlay on top. The styles
 * take their positions from a FrameGeometry and most sizes from its margin and first cell, so one
 * function serves every strip layout and the single photo. A geometry therefore needs at least one
 * cell. The cells are not cleared afterwards, so an ornament that reaches into a cell covers part
 * of the photo.
 */
#include "frame_art.h"

#include "ornaments.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <map>

namespace make_frames {

using lumivare::StripLayout;

namespace {

const QString kSans = QStringLiteral("DejaVu Sans");
const QString kSerif = QStringLiteral("DejaVu Serif");

// Where a style may write its line of text: the top band, the footer when the caption goes to a
// band of its own, else a thin strip at the bottom of each footer (the caption is centred above).
QList<QRectF> taglineAreas(const FrameGeometry &g)
{
    // A top band wins over the footers and gives a single area. A band 100 high leaves 64 for the
    // text.
    if (g.topBand)
        return {g.topBand->adjusted(0, 20, 0, -16)};
    // With neither a top band nor footers, as for the single photo, the list stays empty and no
    // line of text is drawn.
    QList<QRectF> areas;
    for (const QRectF &f : g.footers) {
        // For a footer 100 high, the text gets the middle 60 when there is a right band, else the
        // strip from 80 to 98.
        if (g.rightBand)
            areas.append(f.adjusted(0, f.height() * 0.2, 0, -f.height() * 0.2));
        else
            areas.append(QRectF(f.left(), f.bottom() - f.height() * 0.2, f.width(), f.height() * 0.18));
    }
    return areas;
}

// A positive gap moves the line outwards on all four sides; with 0 it follows the edge of the
// cell.
void outlines(QPainter &p, const FrameGeometry &g, double width, double radius, const QColor &colour, double gap = 0)
{
    for (const QRectF &cell : g.cells)
        outline(p, cell.adjusted(-gap, -gap, gap, gap), width, radius, colour);
}

// Writes the same text in each area, at 80% of its height, so a strip 18 high gives 14.4. Without
// areas it does nothing.
void taglines(QPainter &p, const FrameGeometry &g, const QString &text, const QString &family, int weight, bool italic,
              const QColor &colour)
{
    for (const QRectF &area : taglineAreas(g))
        tagline(p, area, text, family, weight, italic, area.height() * 0.8, colour);
}

// The shorter side of the first cell, which the styles use as their unit for ornaments: 1080 for
// the single photo. first() needs a list that is not empty.
double cellSide(const FrameGeometry &g)
{
    return std::min(g.cells.first().width(), g.cells.first().height());
}

// Corners of the footers (bottom left and bottom right), or of the page for the photo overlay.
QList<std::pair<QPointF, bool>> lowerCorners(const FrameGeometry &g, double inset)
{
    // The flag is true for a right-hand corner, so that an ornament with a direction can be
    // mirrored. Only wedding() uses it.
    QList<std::pair<QPointF, bool>> corners;
    if (g.footers.isEmpty()) {
        corners.append({QPointF(inset, g.page.height() - inset), false});
        corners.append({QPointF(g.page.width() - inset, g.page.height() - inset), true});
        return corners;
    }
    // Each footer gives two points, halfway up its height, so a page with two footers gets four
    // ornaments.
    for (const QRectF &f : g.footers) {
        corners.append({QPointF(f.left() + inset, f.center().y()), false});
        corners.append({QPointF(f.right() - inset, f.center().y()), true});
    }
    return corners;
}

void filmBlack(QPainter &p, const FrameGeometry &g)
{
    perforations(p, g.page, g.margin, QColor(232, 228, 218, 235));
    outlines(p, g, 2, 0, QColor(0x3A, 0x3A, 0x3A));
    QFont font(kSans);
    font.setBold(true);
    // The lower limit of 10 pixels keeps the numbers legible where the margin is narrow. A margin
    // of 60 gives 30.
    font.setPixelSize(std::max(10, int(g.margin * 0.5)));
    p.setFont(font);
    p.setPen(QColor(0xE0, 0x89, 0x2F));
    for (int i = 0; i < g.cells.size(); ++i) {
        const QRectF &cell = g.cells[i];
        // The number sits just under the photo at its right end. For the single photo the strip
        // starts at y 1141 and is 42 high, so it ends at 1183, still on the page of 1200.
        const QRectF below(cell.left(), cell.bottom() + 1, cell.width(), std::max(14.0, g.margin * 0.7));
        p.drawText(below, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("▸ %1A").arg(i + 1));
    }
}

void cleanWhite(QPainter &p, const FrameGeometry &g)
{
    outline(p, QRectF(QPointF(0, 0), g.page).adjusted(g.margin / 2, g.margin / 2, -g.margin / 2, -g.margin / 2), 1.5, 0,
            QColor(0xE4, 0xE4, 0xE4));
    outlines(p, g, 2, 0, QColor(0xDA, 0xDA, 0xDA));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xBD, 0xBD, 0xBD));
    // Three dots take the place of text here. Their centres are five radii apart; an area 18 high
    // gives a radius of 2.16 and a spacing of 10.8, and 5 is the largest radius.
    for (const QRectF &area : taglineAreas(g)) {
        const double r = std::min(area.height() * 0.12, 5.0);
        for (int i = -1; i <= 1; ++i)
            p.drawEllipse(QPointF(area.center().x() + i * r * 5, area.center().y()), r, r);
    }
}

void vintageFilm(QPainter &p, const FrameGeometry &g)
{
    perforations(p, g.page, g.margin, QColor(243, 227, 195, 230));
    outlines(p, g, 4, 8, QColor(0xF3, 0xE3, 0xC3));
    taglines(p, g, QStringLiteral("keep the moment"), kSerif, 400, true, QColor(0xF3, 0xE3, 0xC3));
}

void highTeen(QPainter &p, const FrameGeometry &g)
{
    outlines(p, g, 6, 14, Qt::white);
    const QColor colours[] = {QColor(0xFF, 0x5F, 0xA8), QColor(0x8F, 0x6B, 0xFF), QColor(0x4F, 0xA3, 0xFF)};
    const double s = cellSide(g);
    // The colours move on by one with each cell: the large sparkle, the small one and the heart
    // are pink, violet and blue in the first cell, then violet, blue and pink in the second.
    for (int i = 0; i < g.cells.size(); ++i) {
        const QRectF &cell = g.cells[i];
        sparkle(p, cell.topRight() + QPointF(-s * 0.02, s * 0.02), s * 0.09, colours[i % 3]);
        sparkle(p, cell.topRight() + QPointF(-s * 0.13, s * 0.1), s * 0.04, colours[(i + 1) % 3]);
        heart(p, cell.bottomLeft() + QPointF(s * 0.05, -s * 0.05), s * 0.08, colours[(i + 2) % 3]);
    }
    taglines(p, g, QStringLiteral("BFF ♥ Y2K"), kSans, 800, false, QColor(0xFF, 0x5F, 0xA8));
}

void coquette(QPainter &p, const FrameGeometry &g)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    // Circles one diameter apart, centred on the page edge, so that only their inner halves show
    // and form a scalloped border. With a margin of 60 the radius is 22.8 and the centres lie at
    // 22.8, 68.4 and so on.
    const double r = g.margin * 0.38;
    for (double x = r; x < g.page.width(); x += r * 2) {
        p.drawEllipse(QPointF(x, 0), r, r);
        p.drawEllipse(QPointF(x, g.page.height()), r, r);
    }
    for (double y = r; y < g.page.height(); y += r * 2) {
        p.drawEllipse(QPointF(0, y), r, r);
        p.drawEllipse(QPointF(g.page.width(), y), r, r);
    }
    outlines(p, g, 3, 10, Qt::white);
    const double s = cellSide(g);
    const QRectF &first = g.cells.first();
    // Small enough that its loops stay on the page above the first row.
    const double bowWidth = std::min(s * 0.2, 130.0);
    // Bows go on the top row only. The exact comparison relies on the cells of a row having the
    // very same top value.
    for (const QRectF &cell : g.cells)
        if (cell.top() == first.top())
            bow(p, QPointF(cell.center().x(), cell.top() + bowWidth * 0.2), bowWidth, QColor(0xE9, 0x8B, 0xA7));
    for (const auto &[at, right] : lowerCorners(g, s * 0.09))
        heart(p, at, s * 0.07, QColor(0xF2, 0xA7, 0xBC));
    taglines(p, g, QStringLiteral("xoxo"), kSerif, 400, true, QColor(0xD4, 0x6A, 0x8C));
}

void tet(QPainter &p, const FrameGeometry &g)
{
    const QColor gold(0xF2, 0xC1, 0x4E);
    const QRectF page(QPointF(0, 0), g.page);
    // A double border inside the margin: with a margin of 60 the lines run 18 and 34.8 from the
    // page edge.
    outline(p, page.adjusted(g.margin * 0.3, g.margin * 0.3, -g.margin * 0.3, -g.margin * 0.3), 2.5, 0, gold);
    outline(p, page.adjusted(g.margin * 0.58, g.margin * 0.58, -g.margin * 0.58, -g.margin * 0.58), 1.2, 0, gold);
    outlines(p, g, 3, 0, gold);
    const double s = cellSide(g);
    const QColor petal(0xFF, 0xD5, 0x4A);
    const QColor heartColour(0xE0, 0x8A, 0x00);
    const QPointF corners[] = {{0, 0}, {g.page.width(), 0}};
    for (const QPointF &corner : corners) {
        // Turns the horizontal offsets inwards: to the right from the left corner, to the left
        // from the right one.
        const double dx = corner.x() == 0 ? 1 : -1;
        blossom(p, corner + QPointF(dx * s * 0.07, s * 0.07), s * 0.07, petal, heartColour);
        blossom(p, corner + QPointF(dx * s * 0.17, s * 0.04), s * 0.045, petal, heartColour);
        blossom(p, corner + QPointF(dx * s * 0.04, s * 0.17), s * 0.045, petal, heartColour);
    }
    for (const auto &[at, right] : lowerCorners(g, s * 0.08))
        blossom(p, at, s * 0.05, petal, heartColour);
    taglines(p, g, QStringLiteral("Chúc Mừng Năm Mới"), kSerif, 700, false, gold);
}

void wedding(QPainter &p, const FrameGeometry &g)
{
    const QColor gold(0xC8, 0xA9, 0x6A);
    // The gap of 6 keeps the thin line clear of the photo.
    outlines(p, g, 1.5, 0, gold, 6);
    const double s = cellSide(g);
    for (const auto &[at, right] : lowerCorners(g, s * 0.04))
        sprig(p, at, s * 0.22, gold, right);
    // A page without footers also has no tagline unless it has a top band, so rings in the middle
    // of the bottom margin mark the theme there. For the single photo they are centred at (900,
    // 1170).
    if (g.footers.isEmpty())
        rings(p, QPointF(g.page.width() / 2, g.page.height() - g.margin / 2), g.margin * 0.3, gold);
    taglines(p, g, QStringLiteral("Forever & Always"), kSerif, 400, true, gold);
}

void birthday(QPainter &p, const FrameGeometry &g)
{
    const QList<QColor> colours = {QColor(0xFF, 0x7A, 0x59), QColor(0xFF, 0xC9, 0x3C), QColor(0x2E, 0xC4, 0xB6),
                                   QColor(0x4D, 0x96, 0xFF), QColor(0xFF, 0x6F, 0xB5)};
    const double m = g.margin;
    // The side strips start and end one margin in from the top and bottom, so that the corners do
    // not get confetti twice.
    QList<QRectF> edges = {QRectF(0, 0, g.page.width(), m), QRectF(0, g.page.height() - m, g.page.width(), m),
                           QRectF(0, m, m, g.page.height() - 2 * m),
                           QRectF(g.page.width() - m, m, m, g.page.height() - 2 * m)};
    // The number passed grows with the longer side of the page: 1800 gives 30.
    confetti(p, edges, int(std::max(g.page.width(), g.page.height()) / 60), 20240503u, colours);
    QList<QRectF> footerEnds;
    for (const QRectF &f : g.footers) {
        // Confetti keeps to the outer 12% at each end of a footer, which leaves the middle 76%
        // free for the writing.
        footerEnds.append(QRectF(f.left(), f.top() + 8, f.width() * 0.12, f.height() - 16));
        footerEnds.append(QRectF(f.right() - f.width() * 0.12, f.top() + 8, f.width() * 0.12, f.height() - 16));
    }
    confetti(p, footerEnds, 6, 7u, colours);
    outlines(p, g, 3, 6, QColor(0xFF, 0xD6, 0xC9));
    taglines(p, g, QStringLiteral("Happy Birthday"), kSans, 800, false, QColor(0xFF, 0x7A, 0x59));
}

void halloween(QPainter &p, const FrameGeometry &g)
{
    const QColor orange(0xFF, 0x8C, 0x1A);
    const QColor purple(0x9C, 0x6A, 0xDE);
    outlines(p, g, 3, 4, orange);
    const double s = cellSide(g);
    bat(p, QPointF(s * 0.14, s * 0.06), s * 0.2, purple);
    bat(p, QPointF(g.page.width() - s * 0.16, s * 0.09), s * 0.14, purple);
    // Every second cell, starting with the second, gets a small bat at its top right, so a page
    // with one cell has none.
    for (int i = 1; i < g.cells.size(); i += 2)
        bat(p, QPointF(g.cells[i].right() - s * 0.08, g.cells[i].top() + s * 0.01), s * 0.11, purple);
    for (const auto &[at, right] : lowerCorners(g, s * 0.08))
        pumpkin(p, at, s * 0.12, orange, QColor(0x4E, 0x8A, 0x3A));
    taglines(p, g, QStringLiteral("Happy Halloween"), kSans, 800, false, orange);
}

void christmas(QPainter &p, const FrameGeometry &g)
{
    const QColor gold(0xE3, 0xC2, 0x6B);
    outlines(p, g, 3, 0, gold);
    const QColor snow(255, 255, 255, 210);
    const double m = g.margin;
    // Its parity swaps large and small flakes, and it runs on into the second loop. The opposite
    // edge has the other size and is shifted by half a step: with a margin of 60 the step is 216,
    // so the top flakes are at 108 and 324, the bottom ones at 216 and 432.
    int n = 0;
    const double step = m * 3.6;
    for (double x = step / 2; x < g.page.width(); x += step, ++n) {
        snowflake(p, QPointF(x, m / 2), m * (n % 2 ? 0.3 : 0.42), snow);
        snowflake(p, QPointF(x + step / 2, g.page.height() - m / 2), m * (n % 2 ? 0.42 : 0.3), snow);
    }
    // Starting a full step down and stopping half a step before the end keeps the side flakes away
    // from those in the top and bottom rows.
    for (double y = step; y < g.page.height() - step / 2; y += step, ++n) {
        snowflake(p, QPointF(m / 2, y), m * (n % 2 ? 0.3 : 0.42), snow);
        snowflake(p, QPointF(g.page.width() - m / 2, y + step / 2), m * (n % 2 ? 0.42 : 0.3), snow);
    }
    const double s = cellSide(g);
    for (const auto &[at, right] : lowerCorners(g, s * 0.1))
        holly(p, at, s * 0.1, QColor(0x2E, 0x9E, 0x5B), QColor(0xD7, 0x26, 0x3D));
    taglines(p, g, QStringLiteral("Merry Christmas"), kSerif, 700, true, Qt::white);
}

using Painter = std::function<void(QPainter &, const FrameGeometry &)>;

const std::map<QString, Painter> &painters()
{
    // Built on the first call and kept. A new style needs its entry here, under the id that
    // callers pass to overlay() and preview().
    static const std::map<QString, Painter> table = {
        {QStringLiteral("film_black"), filmBlack},     {QStringLiteral("clean_white"), cleanWhite},
        {QStringLiteral("vintage_film"), vintageFilm}, {QStringLiteral("high_teen"), highTeen},
        {QStringLiteral("coquette"), coquette},        {QStringLiteral("tet"), tet},
        {QStringLiteral("wedding"), wedding},          {QStringLiteral("birthday"), birthday},
        {QStringLiteral("halloween"), halloween},      {QStringLiteral("christmas"), christmas},
    };
    return table;
}

// A soft stand-in for a photo: a gradient with a head-and-shoulders shape.
void placeholder(QPainter &p, const QRectF &cell, int index)
{
    QLinearGradient gradient(cell.topLeft(), cell.bottomRight());
    // Takes the values 0, 8, 16 and 24 in turn, so that neighbouring photos differ slightly; the
    // fifth looks like the first.
    const int shift = (index % 4) * 8;
    gradient.setColorAt(0, QColor(0xBE - shift, 0xCA - shift / 2, 0xD6));
    gradient.setColorAt(1, QColor(0x8E, 0x9B - shift / 2, 0xA8 + shift / 2));
    p.fillRect(cell, gradient);
    p.save();
    // The shoulders reach 0.77 of the shorter side below the middle of the cell, past its lower
    // edge when the cell is square or wide. The clip cuts them off, and restore() lifts it again
    // for the next cell.
    p.setClipRect(cell);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE2, 0xE8, 0xEE, 200));
    const double s = std::min(cell.width(), cell.height());
    const QPointF c(cell.center().x(), cell.center().y() - s * 0.08);
    p.drawEllipse(c, s * 0.16, s * 0.19);
    p.drawEllipse(QPointF(c.x(), c.y() + s * 0.55), s * 0.4, s * 0.3);
    p.restore();
}

} // namespace

FrameGeometry stripGeometry(StripLayout layout)
{
    FrameGeometry g;
    g.page = lumivare::pixelSize(layout);
    g.margin = lumivare::kStripOuterMargin;
    g.cells = lumivare::cells(layout);
    g.footers = lumivare::footers(layout);
    g.rightBand = lumivare::rightBand(layout);
    const lumivare::StripMetrics &m = lumivare::metrics(layout);
    // topBand stays unset for a layout without one, which is what taglineAreas() tests. The band
    // is inset by both margins on each side: a width of 600 with margins of 20 and 10 gives a band
    // from 30 to 570.
    if (m.topBand > 0)
        g.topBand = QRectF(g.margin + m.sideMargin, g.margin, m.width - 2.0 * (g.margin + m.sideMargin), m.topBand);
    return g;
}

// A single landscape photo with a border of 60 on each side. Footers and bands stay empty, and the
// styles fall back to the page corners and leave out the tagline.
FrameGeometry photoGeometry()
{
    FrameGeometry g;
    g.page = QSizeF(1800, 1200);
    g.margin = 60;
    g.cells = {QRectF(60, 60, 1680, 1080)};
    return g;
}

QImage overlay(const QString &styleId, const FrameGeometry &geometry)
{
    QImage image(geometry.page.toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // at() throws std::out_of_range for an id that is not in the table, so callers have to pass a
    // known style.
    painters().at(styleId)(p, geometry);
    p.end();
    // Painting is done with premultiplied alpha; the result is handed out with plain alpha.
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage preview(const QString &styleId, quint32 background, const FrameGeometry &geometry, int width)
{
    // The height follows from the width: the 1800 x 1200 page at a width of 450 has a scale of
    // 0.25 and becomes 300 high.
    const double scale = width / geometry.page.width();
    QImage image(QSize(width, qRound(geometry.page.height() * scale)), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgba(background));
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    for (int i = 0; i < geometry.cells.size(); ++i)
        placeholder(p, geometry.cells[i], i);
    // The overlay is painted at full page size and shrunk by the painter's scale, so lines,
    // ornaments and text keep the proportions of the real frame. It comes after the placeholders
    // because some ornaments lie over the photos.
    p.drawImage(QRectF(QPointF(0, 0), geometry.page), overlay(styleId, geometry));
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace make_frames
