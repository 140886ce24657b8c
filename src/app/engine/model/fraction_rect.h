#pragma once
// A rectangle of an image as fractions 0..1 of its width (x, w) and height (y, h), so that it
// holds at any resolution: a crop frame, a face box. Records store it in its positional form
// [x, y, w, h].

#include <QList>

#include <optional>

namespace lumivare {

struct FractionRect {
    double x = 0; // left edge
    double y = 0; // top edge
    double w = 0;
    double h = 0;

    double right() const { return x + w; }
    double bottom() const { return y + h; }
    double centreX() const { return x + w / 2; }

    // [x, y, w, h]
    QList<double> toList() const { return {x, y, w, h}; }
    // The rectangle of a positional form; none unless it holds exactly four numbers.
    static std::optional<FractionRect> fromList(const QList<double> &values)
    {
        if (values.size() != 4)
            return std::nullopt;
        return FractionRect{values[0], values[1], values[2], values[3]};
    }

    bool operator==(const FractionRect &) const = default;
};

} // namespace lumivare
