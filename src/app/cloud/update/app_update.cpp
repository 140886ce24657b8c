/*
 * Turns release data into the forms the update code needs: bullet points for display, a small JSON
 * record that survives a restart, and a checked checksum. toJson and fromJson form a pair, and
 * fromJson answers damaged input by returning nothing.
 */
#include "cloud/update/app_update.h"

#include "cloud/web_address.h"

#include <QJsonValue>
#include <QRegularExpression>

namespace lumivare {

QStringList AppUpdate::points() const
{
    static const QRegularExpression separator(QStringLiteral("\\r\\n|\\r|\\n|;\\s+"));
    QStringList result;
    for (QString piece : notes.split(separator)) {
        piece = piece.trimmed();
        if (piece.isEmpty())
            continue;
        // Notes of "Faster start; New icons." followed by a line with only "." give "Faster start"
        // and "New icons"; the lone "." is empty once cut, hence the second check.
        if (piece.endsWith(u'.') || piece.endsWith(u';'))
            piece.chop(1);
        if (!piece.isEmpty())
            result.append(piece);
    }
    return result;
}

QJsonObject AppUpdate::toJson() const
{
    // The checksum, signature and force flag are left out, so a record read back cannot by itself
    // authorise an install.
    QJsonObject object{{"version", version}, {"url", url.toString()}, {"notes", notes}};
    if (image)
        object.insert("image", image->toString());
    return object;
}

std::optional<AppUpdate> AppUpdate::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    if (!object.value("version").isString() || !object.value("url").isString())
        return std::nullopt;
    AppUpdate update;
    update.version = object.value("version").toString();
    update.url = QUrl(object.value("url").toString());
    update.notes = object.value("notes").toString();
    if (object.value("image").isString()) {
        const QUrl image(object.value("image").toString());
        if (isWebAddress(image))
            update.image = image;
    }
    return update;
}

std::optional<QString> validSha(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    if (hex.match(text).hasMatch())
        return text;
    return std::nullopt;
}

} // namespace lumivare
