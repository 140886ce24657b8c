#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace lumivare {

// One offered (or installed) version, as the maker's version document describes it.
struct AppUpdate {
    QString version;
    QUrl url;                                           // the update archive
    QString notes;                                      // release notes; may be empty
    std::optional<QUrl> image = std::nullopt;           // a picture for the update dialog
    std::optional<QString> sha = std::nullopt;          // expected SHA-256, 64 lowercase hexadecimal digits
    std::optional<QByteArray> signature = std::nullopt; // the maker's Ed25519 signature of the archive
    bool force = false;

    // The notes as bullet points: split at line breaks and at ";" followed by blanks, trimmed,
    // empty ones dropped, one final "." or ";" removed.
    QStringList points() const;

    // The record kept while an update installs: version, url, notes and image only.
    QJsonObject toJson() const;
    // None unless the value is an object with text "version" and "url".
    static std::optional<AppUpdate> fromJson(const QJsonValue &value);

    bool operator==(const AppUpdate &) const = default;
};

// A checksum as the document gives it, when it is exactly 64 lowercase hexadecimal digits.
std::optional<QString> validSha(const QString &text);

} // namespace lumivare
