/*
 * Turns presets and their look files into one JSON text and back. Encoding copies the lists it is
 * given, with look bytes as Base64. Decoding first finds the preset list, then reads the looks,
 * then the presets, and gives up with an exception at the first bad value, so a caller gets the
 * whole content or nothing. It does not check that the looks named by presets are present.
 */
#include "presets/presets_exchange.h"

#include "base/json_read.h"
#include "l10n/tr.h"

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
        // Base64 is pure ASCII, so the Latin-1 conversion loses nothing; the text grows by a
        // third, 3 bytes becoming 4 characters.
        for (const auto &[name, bytes] : looks)
            embedded.add(name, QString::fromLatin1(bytes.toBase64()));
        file.add("looks", embedded);
    }
    return json::write(file, json::Layout::Indented);
}

PresetsExchange decodePresetsExchange(const QByteArray &text)
{
    // Text that is no JSON document at all (an empty file, a lone number) cannot be an exchange
    // file either.
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw PresetsFileError(QString::fromLatin1(kNotPresetsFile));

    QJsonValue list;
    if (document.isObject())
        list = document.object().value("presets");
    else if (document.isArray())
        list = document.array();
    // An object without "presets" gives undefined, an explicit null gives null; both mean there is
    // no preset list. A "presets" of another type gets the error below instead.
    if (list.isUndefined() || list.isNull())
        throw PresetsFileError(QString::fromLatin1(kNotPresetsFile));
    if (!list.isArray())
        throw json::TypeError(l10n::tr(QStringLiteral("The list of presets is not a list")));

    PresetsExchange exchange;
    // A bare array has no place for looks, so its exchange.looks stays empty.
    if (document.isObject()) {
        const QJsonValue looks = document.object().value("looks");
        if (!looks.isUndefined() && !looks.isNull()) {
            if (!looks.isObject())
                throw json::TypeError(l10n::tr(QStringLiteral("The looks of the file are not readable")));
            const QJsonObject map = looks.toObject();
            for (auto it = map.begin(); it != map.end(); ++it) {
                if (!it.value().isString())
                    throw json::TypeError(l10n::tr(QStringLiteral("The look {name} is not readable"),
                                                   {{QStringLiteral("name"), it.key()}}));
                // Without the abort option Qt skips invalid characters and returns altered bytes;
                // with it, one bad character refuses the look.
                const auto decoded = QByteArray::fromBase64Encoding(it.value().toString().toLatin1(),
                                                                    QByteArray::AbortOnBase64DecodingErrors);
                if (!decoded)
                    throw json::TypeError(l10n::tr(QStringLiteral("The look {name} is not readable"),
                                                   {{QStringLiteral("name"), it.key()}}));
                exchange.looks.append({it.key(), *decoded});
            }
        }
    }

    for (const QJsonValue &element : list.toArray()) {
        if (!element.isObject())
            throw json::TypeError(l10n::tr(QStringLiteral("A preset of the file is not readable")));
        const QJsonObject object = element.toObject();
        std::optional<QString> name;
        std::optional<QJsonObject> adjustments;
        // A throw leaves at least one optional empty, so the test after the block reports a wrong
        // type with the same message as an empty result.
        try {
            name = json::readText(object, u"name");
            adjustments = json::readObject(object, u"adjustments");
        } catch (const json::TypeError &) {
        }
        if (!name || !adjustments)
            throw json::TypeError(l10n::tr(QStringLiteral("A preset of the file is not readable")));
        // The name is known from here on, so the error can say which preset failed.
        try {
            exchange.presets.append({*name, Adjustments::fromJson(*adjustments)});
        } catch (const json::TypeError &error) {
            throw json::TypeError(
                l10n::tr(QStringLiteral("The preset {name} is not readable: {error}"),
                         {{QStringLiteral("name"), *name}, {QStringLiteral("error"), error.message()}}));
        }
    }
    return exchange;
}

QString lookFileName(const QString &path)
{
    // With no separator both searches give -1, so mid(0) returns the whole text; "a/b\c.cube"
    // gives "c.cube".
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

} // namespace lumivare
