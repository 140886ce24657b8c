/*
 * Turns upload queue entries into text and back, and builds the identities by which queued and
 * finished files are recognised. New texts are compact JSON with short keys, or a bare path for an
 * original without a target; parse reads both, and one older plain form besides. The two rewriting
 * methods copy an entry's plain keys first and append session and target afterwards. No state is
 * kept between calls, and the file system is asked only for sizes and absolute paths.
 */
#include "cloud/drive/drive_entry.h"

#include "base/json_read.h"
#include "base/json_text.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

namespace lumivare {

QString folderOfFile(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absolutePath());
}

// A 2048 byte "x.jpg" gives "x.jpg|2048". The size is read from disk on each call, so a file that
// grows or vanishes gets another key and no longer matches what was remembered.
QString originalKey(const QString &path)
{
    const QFileInfo info(path);
    return info.fileName() + QLatin1Char('|') + QString::number(info.exists() ? info.size() : 0);
}

QString qualified(const QString &folder, const QString &key)
{
    return folder.isEmpty() ? key : folder + QLatin1Char('/') + key;
}

QString DriveEntry::identity() const
{
    if (edited())
        return qualified(photoFolder.value_or(QString()), *key);
    return qualified(folderOfFile(path), originalKey(path));
}

std::optional<QString> DriveEntry::photoIdentity() const
{
    if (!photo)
        return std::nullopt;
    return qualified(photoFolder.value_or(QString()), *photo);
}

DriveEntry DriveEntry::parse(const QString &text)
{
    DriveEntry entry;
    if (!text.startsWith(QLatin1Char('{'))) {
        const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'));
        // The prefix stays part of the key: "e:abc", a line break and "/a/x.jpg" give the key
        // "e:abc" and the path "/a/x.jpg". Without a line break the whole text is a path.
        if (text.startsWith(QLatin1String("e:")) && lineBreak > 0) {
            entry.key = text.left(lineBreak);
            entry.path = text.mid(lineBreak + 1);
        } else {
            entry.path = text;
        }
        return entry;
    }
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject()) {
        entry.path = text;
        return entry;
    }
    const QJsonObject object = document.object();
    const auto textOf = [&object](QStringView name) -> std::optional<QString> {
        const QJsonValue value = object.value(name);
        return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
    };
    entry.path = textOf(u"p").value_or(QString());
    entry.key = textOf(u"k");
    entry.photo = textOf(u"s");
    entry.photoFolder = textOf(u"d");
    // Only a JSON true counts; a missing key, a number or a string leaves the flag false.
    entry.replace = object.value(u"r") == QJsonValue(true);
    entry.small = object.value(u"l").isDouble() && object.value(u"l").toDouble() == 1.0;
    const QJsonValue session = object.value(u"u");
    const QJsonValue length = object.value(u"ul");
    // Address and length count only together. If either is missing or unusable, the entry has no
    // session and the rest of it stays valid.
    if (session.isString() && !session.toString().isEmpty() && length.isDouble() && length.toDouble() >= 0)
        entry.session = DriveUploadSession{session.toString(), static_cast<qint64>(length.toDouble())};
    if (object.value(u"t").isObject()) {
        try {
            entry.target = DriveTarget::fromJson(object.value(u"t").toObject());
        } catch (const json::TypeError &) {
            entry.target.reset(); // a damaged target: the file goes where untargeted files go
        }
    }
    return entry;
}

namespace {

QString compact(const json::Object &object)
{
    return QString::fromUtf8(json::write(object));
}

} // namespace

QString DriveEntry::originalText(const QString &path, const std::optional<DriveTarget> &target)
{
    if (!target)
        return path;
    return compact(json::Object().add(QStringLiteral("p"), path).add(QStringLiteral("t"), target->toJson()));
}

QString DriveEntry::smallCopyText(const QString &path, const DriveTarget &target)
{
    return compact(json::Object()
                       .add(QStringLiteral("p"), path)
                       .add(QStringLiteral("l"), 1)
                       .add(QStringLiteral("t"), target.toJson()));
}

QString DriveEntry::editedText(const QString &path, const QString &key, const QString &photoPath, bool replace,
                               const std::optional<DriveTarget> &target)
{
    json::Object object;
    // The photo is split in two: "/a/b.jpg" is stored as "b.jpg" under "s" and "/a" under "d".
    // photoIdentity joins them to "/a/b.jpg" again.
    object.add(QStringLiteral("k"), key)
        .add(QStringLiteral("p"), path)
        .add(QStringLiteral("s"), QFileInfo(photoPath).fileName())
        .add(QStringLiteral("d"), folderOfFile(photoPath))
        .add(QStringLiteral("r"), replace);
    if (target)
        object.add(QStringLiteral("t"), target->toJson());
    return compact(object);
}

namespace {

// The entry's keys but "t", "u" and "ul" in their order; the older plain forms as their keys.
json::Object plainKeys(const QString &text)
{
    json::Object out;
    if (!text.startsWith(QLatin1Char('{'))) {
        const DriveEntry entry = DriveEntry::parse(text);
        if (entry.key)
            out.add(QStringLiteral("k"), *entry.key);
        out.add(QStringLiteral("p"), entry.path);
        return out;
    }
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    // This list sets the order of the rewritten text, since QJsonObject sorts its members and does
    // not remember how they were written. A key missing here is lost on every rewrite unless the
    // caller adds it.
    for (const char *name : {"k", "p", "s", "d", "l", "r"}) {
        const QString key = QString::fromLatin1(name);
        const QJsonValue value = object.value(key);
        if (value.isString())
            out.add(key, value.toString());
        else if (value.isBool())
            out.add(key, value.toBool());
        else if (value.isDouble())
            out.add(key, static_cast<qint64>(value.toDouble()));
    }
    return out;
}

void addSession(json::Object &out, const std::optional<DriveUploadSession> &session)
{
    if (!session)
        return;
    // Both members are written together because parse accepts neither without the other.
    out.add(QStringLiteral("u"), session->address).add(QStringLiteral("ul"), session->length);
}

} // namespace

QString DriveEntry::withTarget(const QString &text, const DriveTarget &target)
{
    json::Object out = plainKeys(text);
    // plainKeys leaves the session out, so it has to be carried over here, or a change of target
    // would drop the upload under way.
    addSession(out, parse(text).session);
    out.add(QStringLiteral("t"), target.toJson());
    return compact(out);
}

QString DriveEntry::withSession(const QString &text, const std::optional<DriveUploadSession> &session)
{
    const DriveEntry entry = parse(text);
    json::Object out = plainKeys(text);
    // Without a session nothing is added, which removes an earlier one, as plainKeys has not
    // copied it.
    addSession(out, session);
    if (entry.target)
        out.add(QStringLiteral("t"), entry.target->toJson());
    return compact(out);
}

} // namespace lumivare
