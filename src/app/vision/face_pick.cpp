/*
 * Turns stored positions into face indices by measuring each position against every face box in
 * units of that box. The result is a set, so two positions on one face pick it once.
 */
#include "vision/face_pick.h"

namespace lumivare {

namespace {

constexpr double kPickRadius = 1.0; // a squared distance below this, in face-box units, picks

double pickDistance(const FractionRect &face, double px, double py)
{
    // A face 0.2 wide centred at 0.5 is half a unit from x 0.6, adding 0.25 to the squared
    // distance; at x 0.7 it reaches 1 and no longer picks.
    const double dx = (face.x + face.w / 2 - px) / face.w;
    const double dy = (face.y + face.h / 2 - py) / face.h;
    return dx * dx + dy * dy;
}

} // namespace

std::set<int> pickedFaces(const std::vector<FractionRect> &faces, const QList<double> &positions)
{
    std::set<int> picked;
    if (faces.empty())
        return picked;
    for (qsizetype i = 0; i + 1 < positions.size(); i += 2) {
        int nearest = 0;
        double nearestD = pickDistance(faces[0], positions[i], positions[i + 1]);
        for (size_t f = 1; f < faces.size(); ++f) {
            const double d = pickDistance(faces[f], positions[i], positions[i + 1]);
            if (d < nearestD) {
                nearest = int(f);
                nearestD = d;
            }
        }
        if (nearestD < kPickRadius)
            picked.insert(nearest);
    }
    return picked;
}

} // namespace lumivare
