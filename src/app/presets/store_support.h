#pragma once
// What the preset and colour-reference stores share: ids from the clock, file helpers for their
// background work, and reading a stored JSON list without letting a damaged value stop start-up.

#include "base/errors.h"
#include "base/preferences.h"
#include "presets/presets_log.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace lumivare::presets {

// Microseconds since the epoch, strictly increasing within the process, so that two ids made
// in the same microsecond still differ.
qint64 uniqueMicrosNow();

// Whole-file reading and writing; failures throw FileSystemError. With a limit (bytes), a larger
// file is refused with "{name} is larger than {size} MB" and not read.
QByteArray readWholeFile(const QString &path, qint64 limit = -1);
// Creates the file; an existing file at the path is an error, never overwritten.
void writeNewFile(const QString &path, const QByteArray &bytes);
// Replaces the file only once the new content is complete.
void replaceFile(const QString &path, const QByteArray &bytes);
// Creates the folder with its missing parents.
void makeFolder(const QString &path);

// The objects of the JSON array text stored under a key. A value that is not such a text, or
// an element that is not an object, is logged and dropped, and the raw text is then kept in
// unreadableText for keepUnreadable.
struct StoredObjects {
    QList<QJsonObject> elements;
    std::optional<QString> unreadableText;
};
StoredObjects storedObjects(const Preferences &preferences, const QString &key);

// The stored list read with the reader; an element the reader throws for is dropped alone.
template <typename T>
struct StoredList {
    QList<T> items;
    std::optional<QString> unreadableText;
};

template <typename T>
StoredList<T> readStoredList(const Preferences &preferences, const QString &key,
                             const std::function<T(const QJsonObject &)> &reader)
{
    const StoredObjects stored = storedObjects(preferences, key);
    StoredList<T> result{{}, stored.unreadableText};
    for (const QJsonObject &element : stored.elements) {
        try {
            result.items.append(reader(element));
        } catch (const std::exception &error) {
            qCWarning(lcPreferences).noquote()
                << QStringLiteral("dropping an unreadable entry of %1: %2").arg(key, errorText(error));
            result.unreadableText = preferences.text(key);
        }
    }
    return result;
}

// Before the first save replaces an unreadable stored list, its raw text is kept under
// key + ".bad"; afterwards there is nothing left to keep.
void keepUnreadable(Preferences &preferences, const QString &key, std::optional<QString> &unreadableText);

} // namespace lumivare::presets
