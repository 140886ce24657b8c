#include "engine/lightroom/tone_spline.h"

#include <algorithm>

namespace lumivare::lightroom {

// slopes_ is computed from the members, since the parameters are already moved from; this relies
// on xs_ and ys_ being declared before slopes_.
ToneSpline::ToneSpline(QList<double> xs, QList<double> ys)
    : xs_(std::move(xs)), ys_(std::move(ys)), slopes_(solve(xs_, ys_))
{
}

QList<double> ToneSpline::solve(const QList<double> &xs, const QList<double> &ys)
{
    const qsizetype n = xs.size();
    QList<double> slopes(n, 0.0);
    if (n < 2)
        return slopes;

    // Neighbouring knots must differ in x, as their distance is a divisor.
    double a = xs[1] - xs[0];
    double b = (ys[1] - ys[0]) / a;
    slopes[0] = b;
    for (qsizetype j = 2; j < n; ++j) {
        const double c = xs[j] - xs[j - 1];
        const double d = (ys[j] - ys[j - 1]) / c;
        // The secant of the shorter interval weighs more: secants 2 over 0.25 and 2/3 over 0.75
        // give 5/3.
        slopes[j - 1] = (b * c + d * a) / (a + c);
        a = c;
        b = d;
    }
    // For two knots both ends come out as the plain secant, a straight line.
    slopes[n - 1] = 2 * b - slopes[n - 2];
    slopes[0] = 2 * slopes[0] - slopes[1];
    if (n == 2)
        return slopes;

    QList<double> e(n, 0.0), f(n, 0.0), g(n, 0.0);
    f[0] = 0.5;
    e[n - 1] = 0.5;
    g[0] = 0.75 * (slopes[0] + slopes[1]);
    g[n - 1] = 0.75 * (slopes[n - 2] + slopes[n - 1]);
    for (qsizetype j = 1; j < n - 1; ++j) {
        const double span = 2 * (xs[j + 1] - xs[j - 1]);
        e[j] = (xs[j + 1] - xs[j]) / span;
        f[j] = (xs[j] - xs[j - 1]) / span;
        g[j] = 1.5 * slopes[j];
    }
    // Elimination without row swaps works because the off-diagonal entries of each row add up to
    // at most half of its diagonal 1, which keeps the pivot above zero.
    for (qsizetype j = 1; j < n; ++j) {
        const double pivot = 1 - f[j - 1] * e[j];
        if (j != n - 1)
            f[j] /= pivot;
        g[j] = (g[j] - g[j - 1] * e[j]) / pivot;
    }
    for (qsizetype j = n - 2; j >= 0; --j)
        g[j] -= f[j] * g[j + 1];
    return g;
}

double ToneSpline::at(double x) const
{
    const qsizetype n = xs_.size();
    if (x <= xs_[0])
        return ys_[0];
    if (x >= xs_[n - 1])
        return ys_[n - 1];
    // Finds the first knot at or beyond x, so the piece runs from j - 1 to j.
    qsizetype j = 1;
    while (j < n - 1 && x > xs_[j])
        ++j;
    const double h = xs_[j] - xs_[j - 1];
    const double t = (x - xs_[j - 1]) / h;
    const double t2 = t * t, t3 = t2 * t;
    const double y = (2 * t3 - 3 * t2 + 1) * ys_[j - 1] + (t3 - 2 * t2 + t) * h * slopes_[j - 1] +
                     (-2 * t3 + 3 * t2) * ys_[j] + (t3 - t2) * h * slopes_[j];
    // A cubic piece can overshoot its knots.
    return std::clamp(y, 0.0, 1.0);
}

} // namespace lumivare::lightroom
