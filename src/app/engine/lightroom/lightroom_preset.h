#pragma once
// A Lightroom develop preset read from an XMP file, an lrtemplate file or the XMP packet inside
// another file (a DNG image, say): its settings as written, its point tone curves, and what of
// it a look table and the Adjustments record can carry.

#include "base/errors.h"
#include "engine/pixels/lut3d.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumivare {

// The bytes hold neither form of a Lightroom preset.
class LightroomFormatError : public Error {
public:
    using Error::Error;
};

struct LightroomPreset {
    QString name;
    // Setting name without namespace ("Exposure2012") -> its value as written.
    QMap<QString, QString> settings;
    // "ToneCurvePV2012", "ToneCurvePV2012Red" ... -> at least two points, clamped to 0..255.
    QMap<QString, QList<QPointF>> curves;

    // The largest XMP packet or lrtemplate text read; real presets are a few kilobytes.
    static constexpr qsizetype kMaxPresetBytes = 4 << 20;

    // Tells the forms apart; throws LightroomFormatError("Not a Lightroom preset"), or
    // LightroomFormatError("The preset is larger than 4 MB") for a packet or text above
    // kMaxPresetBytes.
    static LightroomPreset parse(const QByteArray &bytes, const QString &path);
    static LightroomPreset parseXmp(const QString &text, const QString &path);
    static LightroomPreset parseLrTemplate(const QString &text, const QString &path);

    bool has(const QString &setting) const { return settings.contains(setting); }
    // The value without "+" signs as a number, clamped to the range the format gives the setting;
    // the fallback when absent, unreadable or not finite.
    double number(const QString &setting, double fallback = 0) const;
    // The value equals "true" in any letter case.
    bool isTrue(const QString &setting) const;

    // What cannot be carried over, of "Texture", "Profile", "Masks", "Lens corrections", in
    // that order.
    QStringList ignored() const;
    // The values for the Adjustments fields of the same names.
    double clarity() const;
    double vignette() const;
    double grain() const;

    // The 33-point look table of the colour and tone settings.
    Lut3d bake() const;

    // The five predefined XML entities decoded in one pass.
    static QString xmlText(const QString &text);
    // "x, y" as a point; anything else is none.
    static std::optional<QPointF> point(const QString &text);
    // The file name without its folder and its last extension; a name whose only "." is its
    // first character stays whole.
    static QString baseName(const QString &path);
};

} // namespace lumivare
