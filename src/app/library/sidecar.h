#pragma once
// The folder sidecar ".zelkstudio.json": one compact JSON object beside the photos, keyed by file
// name, holding each photo's edits, look, rating, mark and quality findings.

#include "base/json_text.h"
#include "library/photo.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace lumivare {

inline constexpr char kSidecarName[] = ".zelkstudio.json";

// What the sidecar keeps of one photo.
struct SavedState {
    Adjustments adjustments{};
    double intensity = 1.0;
    std::optional<QualityIssues> issues{};
    std::optional<QString> lookId{};
    bool marked = false;
    int rating = 0;
    bool uploadAnyway = false;
};

// What a read of the sidecar found. `damaged` is set when anything in the file could not be
// read (the file itself, its JSON, or one entry); the entries that did read are kept.
struct SidecarContent {
    QHash<QString, SavedState> entries; // by file name
    bool damaged = false;
};

// True when the photo has anything to keep: edits, a look, a rating, a mark, quality findings
// (an empty set counts) or the upload-anyway flag.
bool hasSavedState(const Photo &photo);

// The photo's entry: its Adjustments JSON, then "look", "intensity", "rating", "marked", then
// "issues" when checked and "uploadAnyway" when set.
json::Object savedJson(const Photo &photo);

// The whole file for the photos, in their order; photos without state have no entry.
QByteArray sidecarText(const QList<PhotoPtr> &photos);

// Reads the file's bytes. An entry that is not an object or holds a value of the wrong type is
// left out on its own; text that is not a JSON object gives no entries. Both mark the content
// damaged.
SidecarContent parseSidecar(const QByteArray &bytes);

// Reads the sidecar of the folder: none there gives no entries, an unreadable file no entries
// and the damaged mark. Runs on a background thread.
SidecarContent readSidecar(const QString &folder);

} // namespace lumivare
