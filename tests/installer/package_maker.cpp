/*
 * Builds the signed packages that installer tests feed to the updater: libarchive writes the tar,
 * OpenSSL makes the key and signatures, and two helpers move whole files to and from disk. The
 * writers report failure through gtest's fatal assertions, which leave only the function they
 * stand in, so a caller carries on unless it checks for the failure. The key and the readers
 * report failure by an empty result instead.
 */
#include "package_maker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <memory>

namespace lumivare::testing {

namespace {

struct FreeWriter {
    void operator()(archive *writer) const { archive_write_free(writer); }
};
struct FreeEntry {
    void operator()(archive_entry *entry) const { archive_entry_free(entry); }
};
struct FreeContext {
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};

} // namespace

void writeTarGz(const QString &path, const std::vector<ArchiveEntry> &entries)
{
    // The owning pointers free writer and entry on the early returns hidden in the ASSERT macros
    // too.
    std::unique_ptr<archive, FreeWriter> writer(archive_write_new());
    archive_write_add_filter_gzip(writer.get());
    archive_write_set_format_pax_restricted(writer.get());
    ASSERT_EQ(archive_write_open_filename(writer.get(), QFile::encodeName(path).constData()), ARCHIVE_OK);
    for (const ArchiveEntry &item : entries) {
        std::unique_ptr<archive_entry, FreeEntry> entry(archive_entry_new());
        archive_entry_set_pathname_utf8(entry.get(), item.path.toUtf8().constData());
        archive_entry_set_perm(entry.get(), item.mode);
        switch (item.kind) {
        case ArchiveEntry::Kind::file:
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            // The tar header stores the size ahead of the data, so it must be set before the
            // header is written.
            archive_entry_set_size(entry.get(), item.content.size());
            break;
        case ArchiveEntry::Kind::folder:
            archive_entry_set_filetype(entry.get(), AE_IFDIR);
            // Replaces item.mode, because the default 0644 lacks the execute bit needed to enter a
            // folder.
            archive_entry_set_perm(entry.get(), 0755);
            break;
        case ArchiveEntry::Kind::symlink:
            archive_entry_set_filetype(entry.get(), AE_IFLNK);
            archive_entry_set_symlink_utf8(entry.get(), item.link.toUtf8().constData());
            break;
        case ArchiveEntry::Kind::hardlink:
            // A hard link is a regular file entry that names its target; it carries no data, so
            // the write below skips it.
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_hardlink_utf8(entry.get(), item.link.toUtf8().constData());
            break;
        }
        ASSERT_EQ(archive_write_header(writer.get(), entry.get()), ARCHIVE_OK);
        if (item.kind == ArchiveEntry::Kind::file && !item.content.isEmpty())
            archive_write_data(writer.get(), item.content.constData(), size_t(item.content.size()));
    }
    // Closing writes the end of the archive and flushes gzip, so its result is checked here; the
    // deleter would drop it.
    ASSERT_EQ(archive_write_close(writer.get()), ARCHIVE_OK);
}

struct SigningKey::Key {
    EVP_PKEY *pair = nullptr;
};

SigningKey::SigningKey() : key_(new Key)
{
    key_->pair = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
}

SigningKey::~SigningKey()
{
    EVP_PKEY_free(key_->pair);
    delete key_;
}

QByteArray SigningKey::publicKeyBase64() const
{
    // A raw Ed25519 public key has 32 bytes, which become 44 Base64 characters. The size goes in
    // as the room available and comes back as the length written.
    QByteArray raw(32, '\0');
    size_t size = size_t(raw.size());
    if (!key_->pair ||
        EVP_PKEY_get_raw_public_key(key_->pair, reinterpret_cast<unsigned char *>(raw.data()), &size) != 1)
        return {};
    return raw.left(qsizetype(size)).toBase64();
}

QByteArray SigningKey::sign(const QByteArray &message) const
{
    std::unique_ptr<EVP_MD_CTX, FreeContext> context(EVP_MD_CTX_new());
    QByteArray signature(64, '\0');
    size_t size = size_t(signature.size());
    // Ed25519 hashes internally, so no digest is named, and OpenSSL signs it only in one call over
    // the whole message.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_->pair) != 1 ||
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &size,
                       reinterpret_cast<const unsigned char *>(message.constData()), size_t(message.size())) != 1)
        return {};
    return signature.left(qsizetype(size));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened and an empty file give the same result.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Creates missing parent folders, so callers can write nested paths straight into an empty
    // folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace lumivare::testing
