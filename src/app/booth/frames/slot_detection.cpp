/*
 * Finds the photo windows in a frame image's RGBA bytes and tells which given slots the image
 * paints over. Detection first decides whether the design has transparent windows or near-white
 * ones, marks the matching pixels, gathers them into connected regions and returns their bounding
 * boxes in reading order. The cover test is separate and samples alpha on a grid. Both expect rows
 * without padding and return an empty list when the buffer is too small.
 */
#include "booth/frames/slot_detection.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumivare {

namespace {

constexpr int kClearAlpha = 16;       // below: a transparent pixel
constexpr int kOpaqueAlpha = 240;     // at least: an opaque pixel of a near-white window
constexpr int kWhiteLevel = 250;      // each of red, green and blue at least this
constexpr double kLeastShare = 0.015; // of the image's pixels, for a region to count
constexpr int kSampleGrid = 12;
constexpr int kSolidAlpha = 200;
// 0.9 × 144 = 129.6, so at least 130 of the samples must be solid.
constexpr double kSolidSamples = 0.9 * kSampleGrid * kSampleGrid;

bool enoughBytes(const QByteArray &rgba, int width, int height)
{
    return width > 0 && height > 0 && qint64(rgba.size()) >= qint64(width) * height * 4;
}

bool transparentDesign(const uchar *pixels, qint64 count)
{
    int clear = 0;
    for (qint64 i = 0; i < count; ++i) {
        // The count rises only for clear pixels, and the scan stops as soon as it passes the
        // limit. A few stray clear pixels thus do not make a design transparent.
        if (pixels[i * 4 + 3] < kClearAlpha && ++clear > kTransparentDesignPixels)
            return true;
    }
    return false;
}

std::vector<bool> windowMask(const uchar *pixels, qint64 count, bool transparent)
{
    std::vector<bool> mask(static_cast<size_t>(count));
    for (qint64 i = 0; i < count; ++i) {
        const uchar *p = pixels + i * 4;
        mask[size_t(i)] =
            transparent ? p[3] < kClearAlpha
                        : p[3] >= kOpaqueAlpha && p[0] >= kWhiteLevel && p[1] >= kWhiteLevel && p[2] >= kWhiteLevel;
    }
    return mask;
}

// The 4-connected regions of window pixels that are large enough, in the order the row-by-row
// scan meets their first pixel. Each pixel is visited once (the mask is cleared as it is filled).
QList<SlotBox> regions(std::vector<bool> mask, int width, int height, bool keepBorderRegions)
{
    // On a 1200 × 1800 image this is 32,400 pixels, and a region must have more than that; specks
    // and small highlights drop out.
    const double least = kLeastShare * double(width) * height;
    QList<SlotBox> found;
    // An explicit stack instead of recursion, since a window can hold millions of pixels.
    std::vector<qint64> stack;
    for (qint64 start = 0; start < qint64(mask.size()); ++start) {
        if (!mask[size_t(start)])
            continue;
        mask[size_t(start)] = false;
        stack.push_back(start);
        qint64 pixels = 0;
        int left = width, top = height, right = -1, bottom = -1;
        bool border = false;
        while (!stack.empty()) {
            const qint64 at = stack.back();
            stack.pop_back();
            ++pixels;
            const int x = int(at % width);
            const int y = int(at / width);
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            border = border || x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const auto visit = [&](qint64 next) {
                if (mask[size_t(next)]) {
                    // Cleared when pushed, not when popped; otherwise several neighbours could
                    // push the same pixel and it would be counted more than once.
                    mask[size_t(next)] = false;
                    stack.push_back(next);
                }
            };
            // The column checks stop the fill from running off one row's end into the next row,
            // which is adjacent in memory.
            if (x > 0)
                visit(at - 1);
            if (x < width - 1)
                visit(at + 1);
            if (y > 0)
                visit(at - width);
            if (y < height - 1)
                visit(at + width);
        }
        // The edges are inclusive, hence the + 1: columns 10 to 19 make a width of 10.
        if (double(pixels) > least && (keepBorderRegions || !border))
            found.append(SlotBox{left, top, right - left + 1, bottom - top + 1});
    }
    return found;
}

} // namespace

QList<SlotBox> detectFrameSlots(const QByteArray &rgba, int width, int height)
{
    if (!enoughBytes(rgba, width, height))
        return {};
    const auto *pixels = reinterpret_cast<const uchar *>(rgba.constData());
    const qint64 count = qint64(width) * height;
    // The flag is used twice: it selects the kind of window pixel, and it keeps regions at the
    // image border, since a cut-out may run to the edge.
    const bool transparent = transparentDesign(pixels, count);
    // The white surroundings of an opaque design touch the border and are no window.
    return sortSlots(regions(windowMask(pixels, count, transparent), width, height, transparent));
}

// Orders boxes row by row from the top, each row from left to right, tolerating small differences
// in height. Boxes 200 high at (500, 100) and (40, 110) form one row, because the second one's
// centre, 210, lies between 100 and 300; the box at x = 40 then comes first.
QList<SlotBox> sortSlots(QList<SlotBox> boxes)
{
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const SlotBox &a, const SlotBox &b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    QList<SlotBox> ordered;
    qsizetype next = 0;
    while (next < boxes.size()) {
        // The row is always measured against its first box, not the latest one added, so a
        // staircase of boxes cannot drift into a single row.
        const SlotBox opener = boxes[next];
        qsizetype end = next + 1;
        while (end < boxes.size()) {
            const double centre = boxes[end].y + boxes[end].h / 2.0;
            if (centre < opener.y || centre > opener.y + opener.h)
                break;
            ++end;
        }
        QList<SlotBox> row = boxes.mid(next, end - next);
        std::stable_sort(row.begin(), row.end(), [](const SlotBox &a, const SlotBox &b) { return a.x < b.x; });
        ordered.append(row);
        next = end;
    }
    return ordered;
}

QList<int> solidSlots(const QByteArray &rgba, int width, int height, const QList<QRectF> &slotRects)
{
    QList<int> covered;
    if (!enoughBytes(rgba, width, height))
        return covered;
    const auto *pixels = reinterpret_cast<const uchar *>(rgba.constData());
    for (qsizetype index = 0; index < slotRects.size(); ++index) {
        const QRectF &slot = slotRects[index];
        int solid = 0;
        for (int k = 0; k < kSampleGrid; ++k) {
            // The samples sit at the centres of 12 equal steps across the middle 80 % of the slot,
            // so artwork that overlaps just its rim does not count. In a slot 600 high they run
            // from about 80 to 520 below its top.
            const double y = std::floor(slot.top() + (0.1 + (k + 0.5) * 0.8 / kSampleGrid) * slot.height());
            for (int j = 0; j < kSampleGrid; ++j) {
                const double x = std::floor(slot.left() + (0.1 + (j + 0.5) * 0.8 / kSampleGrid) * slot.width());
                // Points off the image are skipped but the threshold stays the same, so a slot
                // with more than 14 samples outside cannot count as covered.
                if (x < 0 || y < 0 || x >= width || y >= height)
                    continue;
                if (pixels[(qint64(y) * width + qint64(x)) * 4 + 3] > kSolidAlpha)
                    ++solid;
            }
        }
        if (solid >= kSolidSamples)
            covered.append(int(index));
    }
    return covered;
}

} // namespace lumivare
