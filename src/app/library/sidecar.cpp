/*
 * Converts between the lasting state of photos and the JSON text of a folder's sidecar. On the way
 * out, sidecarText() picks the photos that pass hasSavedState() and stores savedJson() of each
 * under its file name. On the way in, readSidecar() loads the bytes, parseSidecar() splits them
 * into entries and readEntry() fills one SavedState. The keys in savedJson() and readEntry() must
 * stay the same, or a saved value is lost at the next read. Problems are logged and reported
 * through the damaged flag, not thrown to the caller.
 */
#include "library/sidecar.h"

#include "base/json_read.h"
#include "library/library_log.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <limits>

namespace lumivare {

namespace {

// May throw json::TypeError on a value of the wrong type; parseSidecar() catches it and drops this
// entry alone.
SavedState readEntry(const QJsonObject &entry)
{
    SavedState state;
    state.adjustments = Adjustments::fromJson(entry);
    state.lookId = json::readText(entry, u"look");
    state.intensity = json::readReal(entry, u"intensity").value_or(1.0);
    const qint64 rating = json::readInteger(entry, u"rating").value_or(0);
    // Clamped before the cast, so a number too large for int ends at its limit: 5000000000 becomes
    // 2147483647 and not some unrelated value.
    state.rating =
        static_cast<int>(std::clamp<qint64>(rating, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    state.marked = json::readTrue(entry, u"marked");
    const QJsonValue issues = entry.value(QLatin1String("issues"));
    // An array, even an empty one, means the photo was checked; without one, issues stays absent,
    // which means never checked. Names that are not known are skipped and do not fail the entry.
    if (issues.isArray()) {
        QualityIssues found;
        for (const QJsonValue &name : issues.toArray())
            if (name.isString())
                if (const auto issue = qualityIssueFromName(name.toString()))
                    found.insert(*issue);
        state.issues = std::move(found);
    }
    state.uploadAnyway = json::readTrue(entry, u"uploadAnyway");
    return state;
}

} // namespace

// Intensity does not count: a photo that differs from a new one only there gets no entry.
bool hasSavedState(const Photo &photo)
{
    return photo.lookId || photo.rating > 0 || photo.marked || photo.issues || photo.uploadAnyway ||
           photo.adjustments != Adjustments::defaults();
}

json::Object savedJson(const Photo &photo)
{
    // The adjustments share one flat object with the keys added below, so no key here may equal
    // one that Adjustments::toJson() writes.
    json::Object entry = photo.adjustments.toJson();
    entry.add(QStringLiteral("look"), photo.lookId ? json::Value(*photo.lookId) : json::Value(nullptr));
    entry.add(QStringLiteral("intensity"), photo.intensity);
    entry.add(QStringLiteral("rating"), photo.rating);
    entry.add(QStringLiteral("marked"), photo.marked);
    // Written even when the set is empty, so that "checked, nothing found" survives a save and a
    // read.
    if (photo.issues) {
        json::Array names;
        for (QualityIssue issue : *photo.issues)
            names.add(qualityIssueName(issue));
        entry.add(QStringLiteral("issues"), std::move(names));
    }
    if (photo.uploadAnyway)
        entry.add(QStringLiteral("uploadAnyway"), true);
    return entry;
}

// The key is the bare file name, so the photos should come from one folder; equal names from two
// folders would share a key.
QByteArray sidecarText(const QList<PhotoPtr> &photos)
{
    json::Object file;
    for (const PhotoPtr &photo : photos)
        if (hasSavedState(*photo))
            file.add(photo->fileName(), savedJson(*photo));
    return json::write(file);
}

SidecarContent parseSidecar(const QByteArray &bytes)
{
    SidecarContent content;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // Valid JSON of another kind, such as an array, is refused too, and the log then says "another
    // value" because there is no parse error to quote.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(lcLibrary).noquote() << QStringLiteral(
                                              "the sidecar is not a JSON object (%1); no saved state is read")
                                              .arg(parseError.error != QJsonParseError::NoError
                                                       ? parseError.errorString()
                                                       : QStringLiteral("another value"));
        content.damaged = true;
        return content;
    }
    const QJsonObject top = document.object();
    for (auto member = top.begin(); member != top.end(); ++member) {
        const QString name = member.key();
        if (!member.value().isObject()) {
            qCWarning(lcLibrary).noquote()
                << QStringLiteral("the sidecar entry of %1 is not an object; it is left out").arg(name);
            content.damaged = true;
            continue;
        }
        // The try block covers a single entry, so the loop goes on with the next name after a bad
        // one.
        try {
            content.entries.insert(name, readEntry(member.value().toObject()));
        } catch (const json::TypeError &error) {
            qCWarning(lcLibrary).noquote()
                << QStringLiteral("the sidecar entry of %1 is left out: %2").arg(name, error.message());
            content.damaged = true;
        }
    }
    return content;
}

SidecarContent readSidecar(const QString &folder)
{
    const QString path = folder + QLatin1Char('/') + QLatin1String(kSidecarName);
    QFile file(path);
    // A missing file is the normal case of a folder without saved state, so it must not set the
    // damaged mark as a failed open does.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcLibrary).noquote() << QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return SidecarContent{{}, true};
    }
    const QByteArray bytes = file.readAll();
    // readAll() has no failure result of its own and may return only part of the file, so the
    // error state is checked before the bytes are parsed.
    if (file.error() != QFileDevice::NoError) {
        qCWarning(lcLibrary).noquote() << QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return SidecarContent{{}, true};
    }
    return parseSidecar(bytes);
}

} // namespace lumivare
