/*
 * Picks the reader by the file extension and packs the resulting table as look file bytes, along
 * with the values kept beside it.
 */
#include "engine/lightroom/look_conversion.h"

#include "engine/lightroom/lightroom_preset.h"
#include "engine/pixels/lut3d.h"

namespace lumivare {

namespace {

QByteArray encoded(const Lut3d &table)
{
    const std::vector<std::uint8_t> bytes = Lut3d::encode(table);
    // This constructor copies the bytes, so the result outlives the local vector.
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

} // namespace

LookConversion convertLook(const QByteArray &bytes, const QString &path)
{
    LookConversion result;
    if (path.toLower().endsWith(QLatin1String(".cube"))) {
        const std::string text = QString::fromUtf8(bytes).toStdString();
        result.lookBytes = encoded(Lut3d::parseCube(text));
        result.name = LightroomPreset::baseName(path);
        // Grain, vignette and clarity stay 0 and the ignored list stays empty for a table.
        return result;
    }
    // Throws before any field of the result is filled.
    const LightroomPreset preset = LightroomPreset::parse(bytes, path);
    result.name = preset.name;
    result.lookBytes = encoded(preset.bake());
    result.grain = preset.grain();
    result.vignette = preset.vignette();
    result.clarity = preset.clarity();
    result.ignored = preset.ignored();
    return result;
}

} // namespace lumivare
