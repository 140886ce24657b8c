#pragma once

#include <QHashFunctions>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

namespace lumivare {

// The caption of a slot-frame print: one bold line in a band above or below the photo slots.
struct FrameText {
    QString text;
    bool top = false;           // the band lies above the slots
    quint32 color = 0xFFFFFFFF; // ARGB
    double size = 1;            // factor on the automatic font size

    bool operator==(const FrameText &) const = default;

    // The band of a page of that size whose photo slots are the rectangles: the gap between the
    // slots and the page edge, inset 5 % of the width at both sides, or the page's outer 9 % (full
    // width) when there are no slots or the gap is narrower than that.
    static QRectF band(const QList<QRectF> &slotRects, QSizeF page, bool top);
    // Paints the trimmed text in the band; an empty text paints nothing.
    void paint(QPainter &painter, const QList<QRectF> &slotRects, QSizeF page) const;
};

inline size_t qHash(const FrameText &text, size_t seed = 0) noexcept
{
    return qHashMulti(seed, text.text, text.top, text.color, text.size);
}

} // namespace lumivare
