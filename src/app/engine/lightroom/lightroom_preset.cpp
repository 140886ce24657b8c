/*
 * Finds out which written form of a preset the bytes hold, hands the decoded text to the matching
 * reader, and turns the settings it stored as strings into usable values. clarity(), vignette(),
 * grain() and the texture check in ignored() all read through number(), so they share its clamping
 * and its fallback of 0. bake() passes the whole preset to the develop pipeline and samples that
 * into a table. The text helpers at the end keep no state and serve the readers.
 */
#include "engine/lightroom/lightroom_preset.h"

#include "engine/lightroom/develop_pipeline.h"
#include "engine/lightroom/setting_ranges.h"

#include <algorithm>
#include <cmath>

namespace lumivare {

LightroomPreset LightroomPreset::parse(const QByteArray &bytes, const QString &path)
{
    // Byte offsets equal Latin-1 character positions, so the packet is cut from the bytes.
    const auto refuseLarge = [](qsizetype size) {
        // A size of exactly 4194304 bytes still passes.
        if (size > kMaxPresetBytes)
            throw LightroomFormatError(QStringLiteral("The preset is larger than 4 MB"));
    };
    // The packet may sit inside a binary file, so it is looked for before any decoding and only
    // its own length is checked: a 40 MB image with a 6 KB packet is accepted.
    const qsizetype start = bytes.indexOf("<x:xmpmeta");
    if (start >= 0) {
        static const QByteArray kClose = "</x:xmpmeta>";
        const qsizetype close = bytes.indexOf(kClose, start);
        // Without a closing tag the packet runs to the end of the data, and all of that then
        // counts towards the limit.
        const qsizetype end = close < 0 ? bytes.size() : close + kClose.size();
        refuseLarge(end - start);
        return parseXmp(QString::fromUtf8(bytes.mid(start, end - start)), path);
    }
    // The whole input counts here, so an oversized file of a foreign kind is reported as too large
    // and not as an unknown format.
    refuseLarge(bytes.size());
    const QString text = QString::fromUtf8(bytes);
    if (text.contains(QLatin1String("s = {")) || text.contains(QLatin1String("settings = {")))
        return parseLrTemplate(text, path);
    throw LightroomFormatError(QStringLiteral("Not a Lightroom preset"));
}

double LightroomPreset::number(const QString &setting, double fallback) const
{
    const auto it = settings.constFind(setting);
    if (it == settings.cend())
        return fallback;
    QString value = *it;
    value.remove(QLatin1Char('+'));
    bool ok = false;
    const double parsed = value.toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return fallback;
    // "+7.5" for Exposure2012 becomes 7.5 and then 5. A setting without a known range keeps its
    // parsed value, and a fallback is returned unclamped.
    if (const auto range = lightroom::settingRange(setting))
        return std::clamp(parsed, range->first, range->second);
    return parsed;
}

bool LightroomPreset::isTrue(const QString &setting) const
{
    return settings.value(setting).toLower() == QLatin1String("true");
}

QStringList LightroomPreset::ignored() const
{
    QStringList names;
    if (number("Texture") != 0)
        names << QStringLiteral("Texture");
    const QString profile = settings.value("CameraProfile");
    // A look counts by its presence alone, while an empty or standard camera profile is not
    // reported.
    if (has("Look") || (has("CameraProfile") && !profile.isEmpty() && profile != QLatin1String("Adobe Standard")))
        names << QStringLiteral("Profile");
    if (has("MaskGroupBasedCorrections") || has("PaintBasedCorrections") || has("GradientBasedCorrections"))
        names << QStringLiteral("Masks");
    if (isTrue("LensProfileEnable") || isTrue("AutoLateralCA"))
        names << QStringLiteral("Lens corrections");
    return names;
}

double LightroomPreset::clarity() const
{
    // Presence decides, not the value: a Clarity2012 of 0 wins over a Clarity of 40.
    const double value = has("Clarity2012") ? number("Clarity2012") : number("Clarity");
    return std::clamp(value / 100, -1.0, 1.0);
}

double LightroomPreset::vignette() const
{
    const double value = has("PostCropVignetteAmount") ? number("PostCropVignetteAmount") : number("VignetteAmount");
    // The sign flips between the two scales: an amount of -30 gives 0.3.
    return std::clamp(-value / 100, -1.0, 1.0);
}

double LightroomPreset::grain() const
{
    // An amount of 50 gives 0.4, and the highest, 100, gives 0.8.
    return std::clamp(number("GrainAmount") / 100 * 0.8, 0.0, 1.0);
}

Lut3d LightroomPreset::bake() const
{
    // Built once outside the callback, so its setup is not repeated for each table entry.
    const lightroom::DevelopPipeline pipeline(*this);
    return Lut3d::generate([&pipeline](double r, double g, double b) {
        std::array<double, 3> out = pipeline.apply({r, g, b});
        // A degenerate curve or extreme settings can give non-finite numbers: store them as 0.
        for (double &channel : out)
            if (!std::isfinite(channel))
                channel = 0;
        return out;
    });
}

QString LightroomPreset::xmlText(const QString &text)
{
    static const std::pair<QLatin1String, QChar> kEntities[] = {
        {QLatin1String("&amp;"), QLatin1Char('&')},   {QLatin1String("&lt;"), QLatin1Char('<')},
        {QLatin1String("&gt;"), QLatin1Char('>')},    {QLatin1String("&quot;"), QLatin1Char('"')},
        {QLatin1String("&apos;"), QLatin1Char('\'')},
    };
    QString out;
    out.reserve(text.size());
    // The scan goes on behind each decoded entity and never rereads its own output, so "&amp;lt;"
    // becomes "&lt;" and not "<".
    for (qsizetype i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == QLatin1Char('&')) {
            for (const auto &[entity, character] : kEntities) {
                if (QStringView(text).sliced(i).startsWith(entity)) {
                    out += character;
                    i += entity.size();
                    replaced = true;
                    break;
                }
            }
        }
        // An ampersand that starts none of the five entities is copied as it stands, so "&#39;"
        // stays unchanged.
        if (!replaced)
            out += text[i++];
    }
    return out;
}

std::optional<QPointF> LightroomPreset::point(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool okX = false, okY = false;
    const double x = parts[0].trimmed().toDouble(&okX);
    const double y = parts[1].trimmed().toDouble(&okY);
    // A NaN would survive the later clamping of curve points, so it is turned away here.
    if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    return QPointF(x, y);
}

QString LightroomPreset::baseName(const QString &path)
{
    // With neither separator both searches give -1, and the name starts at 0. "looks\Film.v2.xmp"
    // gives "Film.v2".
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

} // namespace lumivare
