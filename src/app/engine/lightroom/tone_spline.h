#pragma once
// A smooth curve through the knots of a point tone curve: cubic Hermite pieces
// whose slopes come from a tridiagonal refinement of the secant slopes.

#include <QList>

namespace lumivare::lightroom {

class ToneSpline {
public:
    // Knots in ascending x, both coordinates in 0..1.
    ToneSpline(QList<double> xs, QList<double> ys);

    // The curve's value at x; the end values outside the knots, else clamped to 0..1.
    double at(double x) const;

    const QList<double> &slopes() const { return slopes_; }

    static QList<double> solve(const QList<double> &xs, const QList<double> &ys);

private:
    QList<double> xs_;
    QList<double> ys_;
    QList<double> slopes_;
};

} // namespace lumivare::lightroom
