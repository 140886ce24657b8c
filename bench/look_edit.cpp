/*
 * Builds one fixed edit whose 3D look lives in a real file: lookEdit() calls lookPath(), which on
 * its first call points Lut3d at a temporary folder, generates a look and writes it there.
 */
#include "look_edit.h"

#include "engine/pixels/lut3d.h"

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cmath>

namespace lumivare::bench {

QString lookPath()
{
    // Static, so the folder outlasts each call; QTemporaryDir removes it with the look file when
    // the program exits.
    static QTemporaryDir folder;
    static const QString path = [] {
        Lut3d::setLooksFolder(folder.path().toStdString());
        const QString file = folder.filePath(QStringLiteral("bench.qxlut"));
        // Each channel gets its own curve: mid grey (0.5, 0.5, 0.5) becomes about (0.57, 0.5,
        // 0.25).
        const auto bytes = Lut3d::encode(Lut3d::generate([](double r, double g, double b) {
            return std::array<double, 3>{std::pow(r, 0.8), 0.1 + 0.8 * g, b * b};
        }));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()));
        return file;
    }();
    return path;
}

Adjustments lookEdit()
{
    return Adjustments{.exposure = 0.3,
                       .contrast = 0.2,
                       .temperature = 0.15,
                       .saturation = 0.1,
                       .vibrance = 0.25,
                       .grain = 0.2,
                       .vignette = 0.3,
                       .curveRgb = {0, 0.22, 0.52, 0.8, 1},
                       .lut = lookPath(),
                       .lutAmount = 0.8}
        .withHsl(HslBand::orange, {.saturation = -0.1, .luminance = 0.1})
        .withHsl(HslBand::blue, {.hue = 8, .saturation = 0.2});
}

} // namespace lumivare::bench
