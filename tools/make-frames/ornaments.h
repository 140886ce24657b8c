#pragma once
// Small shapes the frame artwork is made of, each drawn around a centre with a size in page pixels.

#include <QColor>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace make_frames {

// A four-pointed star.
void sparkle(QPainter &p, QPointF centre, double radius, const QColor &colour);
void heart(QPainter &p, QPointF centre, double size, const QColor &colour);
void bow(QPainter &p, QPointF centre, double width, const QColor &colour);
// Five round petals around a darker heart.
void blossom(QPainter &p, QPointF centre, double radius, const QColor &petal, const QColor &heart);
void bat(QPainter &p, QPointF centre, double width, const QColor &colour);
void pumpkin(QPainter &p, QPointF centre, double width, const QColor &body, const QColor &stem);
void snowflake(QPainter &p, QPointF centre, double radius, const QColor &colour);
// Two leaves and three berries.
void holly(QPainter &p, QPointF centre, double size, const QColor &leaf, const QColor &berry);
// A curved stem with leaves, growing to the right (or to the left when mirrored).
void sprig(QPainter &p, QPointF start, double length, const QColor &colour, bool mirrored);
void rings(QPainter &p, QPointF centre, double radius, const QColor &colour);

// Film perforations along the long edges of the page, inside the outer margin.
void perforations(QPainter &p, QSizeF page, double margin, const QColor &colour);
// Scattered bits of paper inside the areas, placed by a fixed sequence (the same every run).
void confetti(QPainter &p, const QList<QRectF> &areas, int countPerArea, unsigned seed, const QList<QColor> &colours);
// A rounded outline around the rectangle, the stroke lying just outside it.
void outline(QPainter &p, const QRectF &rect, double width, double radius, const QColor &colour);
// One line of text centred in the rectangle, as large as fits (at most maxSize).
void tagline(QPainter &p, const QRectF &rect, const QString &text, const QString &family, int weight, bool italic,
             double maxSize, const QColor &colour);

} // namespace make_frames
