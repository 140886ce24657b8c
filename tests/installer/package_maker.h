#pragma once
// Builds update archives and signs them, as the maker's release does.

#include <QByteArray>
#include <QString>

#include <vector>

namespace lumivare::testing {

struct ArchiveEntry {
    enum class Kind { file, folder, symlink, hardlink };
    QString path = {};
    Kind kind = Kind::file;
    QByteArray content = {}; // files
    QString link = {};       // link targets
    int mode = 0644;
};

// Writes a gzip-compressed tar archive of the entries, in order.
void writeTarGz(const QString &path, const std::vector<ArchiveEntry> &entries);

// An Ed25519 key pair made for one test.
class SigningKey {
public:
    SigningKey();
    ~SigningKey();
    SigningKey(const SigningKey &) = delete;
    SigningKey &operator=(const SigningKey &) = delete;

    QByteArray publicKeyBase64() const;
    QByteArray sign(const QByteArray &message) const;

private:
    struct Key;
    Key *key_;
};

QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);

} // namespace lumivare::testing
