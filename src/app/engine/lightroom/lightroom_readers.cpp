// The two written forms of a Lightroom preset: the XMP packet and the Lua-style lrtemplate table.
#include "engine/lightroom/lightroom_preset.h"

#include "engine/lightroom/setting_ranges.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace lumivare {

namespace {

void storeCurve(LightroomPreset &preset, const QString &name, QList<QPointF> points)
{
    if (points.size() < 2)
        return;
    for (QPointF &p : points)
        p = QPointF(std::clamp(p.x(), 0.0, lightroom::kCurveMax), std::clamp(p.y(), 0.0, lightroom::kCurveMax));
    preset.curves.insert(name, points);
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_'); // what the patterns' \w takes
}

// The point curves of an XMP packet: each <crs:ToneCurvePV2012...> element with the text up to
// the first closing tag of the same name. A pattern with a lazy ".*?" up to a back-reference
// scans to the end of the text for every opening tag that is never closed, which makes a packet
// of many of them quadratic; here every closing tag is found once, up front.
QList<std::pair<QString, QStringView>> curveElements(const QString &text)
{
    static const QLatin1String kOpen("<crs:ToneCurvePV2012"), kClose("</crs:ToneCurvePV2012");
    // The name after the common prefix and the tag's end, when a '>' follows the word.
    const auto tagAt = [&text](qsizetype from) -> std::optional<std::pair<QString, qsizetype>> {
        qsizetype end = from;
        while (end < text.size() && isWordCharacter(text[end]))
            ++end;
        if (end >= text.size() || text[end] != QLatin1Char('>'))
            return std::nullopt;
        return std::pair(QStringLiteral("ToneCurvePV2012") + text.mid(from, end - from), end + 1);
    };

    QHash<QString, QList<qsizetype>> closings; // name -> starts of its closing tags, ascending
    for (qsizetype at = text.indexOf(kClose); at >= 0; at = text.indexOf(kClose, at + 1))
        if (const auto tag = tagAt(at + kClose.size()))
            closings[tag->first].append(at);

    QList<std::pair<QString, QStringView>> elements;
    QHash<QString, qsizetype> used; // name -> how many of its closing tags lie behind the scan
    qsizetype at = text.indexOf(kOpen);
    while (at >= 0) {
        const auto tag = tagAt(at + kOpen.size());
        qsizetype next = at + 1;
        if (tag) {
            const auto found = closings.constFind(tag->first);
            if (found != closings.cend()) {
                const QList<qsizetype> &ends = *found;
                qsizetype &k = used[tag->first];
                while (k < ends.size() && ends[k] < tag->second)
                    ++k;
                if (k < ends.size()) {
                    elements.append({tag->first, QStringView(text).mid(tag->second, ends[k] - tag->second)});
                    next = tagAt(ends[k] + kClose.size())->second;
                }
            }
        }
        at = text.indexOf(kOpen, next);
    }
    return elements;
}

} // namespace

LightroomPreset LightroomPreset::parseXmp(const QString &text, const QString &path)
{
    const QRegularExpression attributePattern(QStringLiteral(R"re(crs:(\w+)="([^"]*)")re"));
    const QRegularExpression elementPattern(QStringLiteral(R"re(<crs:(\w+)>([^<]*)</crs:\1>)re"));
    const QRegularExpression itemPattern(QStringLiteral(R"re(<rdf:li>([^<]*)</rdf:li>)re"));
    const QRegularExpression namePattern(
        QStringLiteral(R"re(<crs:Name>\s*<rdf:Alt>\s*<rdf:li[^>]*>([^<]*)</rdf:li>)re"));

    LightroomPreset preset;
    for (const QRegularExpressionMatch &m : attributePattern.globalMatch(text))
        preset.settings.insert(m.captured(1), m.captured(2));
    for (const QRegularExpressionMatch &m : elementPattern.globalMatch(text))
        if (!preset.settings.contains(m.captured(1)))
            preset.settings.insert(m.captured(1), m.captured(2).trimmed());
    for (const auto &[name, content] : curveElements(text)) {
        QList<QPointF> points;
        for (const QRegularExpressionMatch &item : itemPattern.globalMatch(content))
            if (const auto p = point(item.captured(1)))
                points.append(*p);
        storeCurve(preset, name, points);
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
