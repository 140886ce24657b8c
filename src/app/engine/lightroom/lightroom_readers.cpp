// The two written forms of a Lightroom preset: the XMP packet and the Lua-style lrtemplate table.
#include "engine/lightroom/lightroom_preset.h"

#include <QRegularExpression>

#include <cmath>

namespace lumivare {

namespace {

void storeCurve(LightroomPreset &preset, const QString &name, const QList<QPointF> &points)
{
    if (points.size() >= 2)
        preset.curves.insert(name, points);
}

} // namespace

LightroomPreset LightroomPreset::parseXmp(const QString &text, const QString &path)
{
    const QRegularExpression attributePattern(QStringLiteral(R"re(crs:(\w+)="([^"]*)")re"));
    const QRegularExpression elementPattern(QStringLiteral(R"re(<crs:(\w+)>([^<]*)</crs:\1>)re"));
    const QRegularExpression curvePattern(QStringLiteral(R"re(<crs:(ToneCurvePV2012\w*)>(.*?)</crs:\1>)re"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression itemPattern(QStringLiteral(R"re(<rdf:li>([^<]*)</rdf:li>)re"));
    const QRegularExpression namePattern(
        QStringLiteral(R"re(<crs:Name>\s*<rdf:Alt>\s*<rdf:li[^>]*>([^<]*)</rdf:li>)re"));

    LightroomPreset preset;
    for (const QRegularExpressionMatch &m : attributePattern.globalMatch(text))
        preset.settings.insert(m.captured(1), m.captured(2));
    for (const QRegularExpressionMatch &m : elementPattern.globalMatch(text))
        if (!preset.settings.contains(m.captured(1)))
            preset.settings.insert(m.captured(1), m.captured(2).trimmed());
    for (const QRegularExpressionMatch &m : curvePattern.globalMatch(text)) {
        QList<QPointF> points;
        for (const QRegularExpressionMatch &item : itemPattern.globalMatch(m.captured(2)))
            if (const auto p = point(item.captured(1)))
                points.append(*p);
        storeCurve(preset, m.captured(1), points);
    }

    const QRegularExpressionMatch nameMatch = namePattern.match(text);
    const QString written = nameMatch.hasMatch() ? nameMatch.captured(1) : preset.settings.value("Name");
    preset.name = xmlText(written).trimmed();
    if (preset.name.isEmpty())
        preset.name = baseName(path);
    return preset;
}

LightroomPreset LightroomPreset::parseLrTemplate(const QString &text, const QString &path)
{
    const QRegularExpression numberPattern(QStringLiteral(R"re(\b(\w+)\s*=\s*(-?[\d.]+(?:e-?\d+)?)\s*[,}\n])re"));
    const QRegularExpression textPattern(QStringLiteral(R"re(\b(\w+)\s*=\s*"([^"]*)")re"));
    const QRegularExpression truthPattern(QStringLiteral(R"re(\b(\w+)\s*=\s*(true|false)\b)re"));
    const QRegularExpression curvePattern(QStringLiteral(R"re(\b(ToneCurvePV2012\w*)\s*=\s*\{([^{}]*)\})re"));
    const QRegularExpression titlePattern(QStringLiteral(R"re(\btitle\s*=\s*"([^"]*)")re"));

    LightroomPreset preset;
    for (const QRegularExpressionMatch &m : numberPattern.globalMatch(text))
        preset.settings.insert(m.captured(1), m.captured(2));
    for (const QRegularExpressionMatch &m : textPattern.globalMatch(text))
        if (!preset.settings.contains(m.captured(1)))
            preset.settings.insert(m.captured(1), m.captured(2));
    for (const QRegularExpressionMatch &m : truthPattern.globalMatch(text))
        if (!preset.settings.contains(m.captured(1)))
            preset.settings.insert(m.captured(1), m.captured(2) == QLatin1String("true") ? QStringLiteral("True")
                                                                                         : QStringLiteral("False"));
    for (const QRegularExpressionMatch &m : curvePattern.globalMatch(text)) {
        QList<double> numbers;
        for (const QString &piece : m.captured(2).split(QLatin1Char(','))) {
            bool ok = false;
            const double value = piece.trimmed().toDouble(&ok);
            if (ok && std::isfinite(value))
                numbers.append(value);
        }
        QList<QPointF> points;
        for (qsizetype i = 0; i + 1 < numbers.size(); i += 2)
            points.append(QPointF(numbers[i], numbers[i + 1]));
        storeCurve(preset, m.captured(1), points);
    }

    const QRegularExpressionMatch title = titlePattern.match(text);
    preset.name = title.hasMatch() ? title.captured(1) : QString();
    if (preset.name.isEmpty())
        preset.name = baseName(path);
    return preset;
}

} // namespace lumivare
