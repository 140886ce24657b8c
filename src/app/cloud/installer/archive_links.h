#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumivare {

// The symbolic links of an archive being unpacked, each resolved against all the links known so
// far: a link may lead through others (c -> . and then e -> c/.. leads out), and a link added
// later can change where an earlier one leads.
class ArchiveLinks {
public:
    // Takes the link at the path (the names below the folder) to the target. Throws
    // UnsafeArchiveError when it, or any link taken before, now leads outside the folder, goes
    // round in a circle, or when the target is absolute.
    void add(const QStringList &path, const QString &target);

    // Whether a folder on the way to the path is one of the links (a write there would go
    // through it).
    bool passesThrough(const QStringList &path) const;

    // The names below the folder that the target reaches from the base folder, following the
    // known links; none when it leaves the folder or goes round in a circle.
    std::optional<QStringList> resolve(const QStringList &base, const QString &target) const;

private:
    QHash<QString, std::pair<QStringList, QString>> links_; // joined path -> (path, target)
};

} // namespace lumivare
