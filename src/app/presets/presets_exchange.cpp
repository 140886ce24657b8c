#include "presets/presets_exchange.h"

#include "base/json_read.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace lumivare {

namespace {

const char kNotPresetsFile[] = "Not a Lumivare presets file";

} // namespace

QByteArray encodePresetsExchange(const QList<Preset> &presets, const QList<EmbeddedLook> &looks)
{
    json::Array list;
    for (const Preset &preset : presets)
        list.add(preset.toJson());
    json::Object file;
    file.add("zelkStudioPresets", 1).add("presets", list);
    if (!looks.isEmpty()) {
        json::Object embedded;
        for (const auto &[name, bytes] : looks)
            embedded.add(name, QString::fromLatin1(bytes.toBase64()));
        file.add("looks", embedded);
    }
    return json::write(file, json::Layout::Indented);
}

PresetsExchange decodePresetsExchange(const QByteArray &text)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw PresetsFileError(parseError.errorString());

    QJsonValue list;
    if (document.isObject())
        list = document.object().value("presets");
    else if (document.isArray())
        list = document.array();
    if (list.isUndefined() || list.isNull())
        throw PresetsFileError(QString::fromLatin1(kNotPresetsFile));
    if (!list.isArray())
        throw json::TypeError(QStringLiteral("\"presets\" is not a list"));

    PresetsExchange exchange;
    if (document.isObject()) {
        const QJsonValue looks = document.object().value("looks");
        if (!looks.isUndefined() && !looks.isNull()) {
            if (!looks.isObject())
                throw json::TypeError(QStringLiteral("\"looks\" is not an object"));
            const QJsonObject map = looks.toObject();
            for (auto it = map.begin(); it != map.end(); ++it) {
                if (!it.value().isString())
                    throw json::TypeError(QStringLiteral("The look \"%1\" is not a text").arg(it.key()));
                const auto decoded = QByteArray::fromBase64Encoding(it.value().toString().toLatin1(),
                                                                    QByteArray::AbortOnBase64DecodingErrors);
                if (!decoded)
                    throw json::TypeError(QStringLiteral("The look \"%1\" is not valid Base64").arg(it.key()));
                exchange.looks.append({it.key(), *decoded});
            }
        }
    }

    for (const QJsonValue &element : list.toArray()) {
        if (!element.isObject())
            throw json::TypeError(QStringLiteral("A preset is not an object"));
        const QJsonObject object = element.toObject();
        const auto name = json::readText(object, u"name");
        const auto adjustments = json::readObject(object, u"adjustments");
        if (!name || !adjustments)
            throw json::TypeError(QStringLiteral("A preset has no \"name\" text or no \"adjustments\" object"));
        exchange.presets.append({*name, Adjustments::fromJson(*adjustments)});
    }
    return exchange;
}

QString lookFileName(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

} // namespace lumivare
