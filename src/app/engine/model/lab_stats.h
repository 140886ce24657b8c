#pragma once
// The colour mood of an image: the mean and the deviation of L, a and b on OpenCV's float Lab
// (L 0..100, a and b signed around 0). Records and preferences store it in its positional form
// [mean L, deviation L, mean a, deviation a, mean b, deviation b].

#include <QList>

#include <stdexcept>

namespace lumivare {

struct LabStats {
    double meanL = 0;
    double devL = 0;
    double meanA = 0;
    double devA = 0;
    double meanB = 0;
    double devB = 0;

    QList<double> toList() const { return {meanL, devL, meanA, devA, meanB, devB}; }
    // The statistics of a positional form; throws std::invalid_argument unless it holds exactly
    // six numbers.
    static LabStats fromList(const QList<double> &values)
    {
        if (values.size() != 6)
            throw std::invalid_argument("Lab statistics: expects six numbers");
        return {values[0], values[1], values[2], values[3], values[4], values[5]};
    }

    bool operator==(const LabStats &) const = default;
};

} // namespace lumivare
