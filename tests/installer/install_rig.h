/*
 * Gives installer tests a fresh folder and the steps to fill it: install lays down the program,
 * packageNew writes the archive, and archiveSha and archiveSignature describe that archive as it
 * is on disk. Those two read the file on every call, so they have to come after the archive is
 * written.
 */
#pragma once
// A temporary install folder whose path holds an apostrophe and blanks, and a signed update
// archive for it.

#include "cloud/installer/install_folder.h"
#include "package_maker.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumivare::testing {

class InstallRig : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running.
        ASSERT_TRUE(temp.isValid());
        parent = temp.filePath("Studio's apps");
        folder = parent + "/Lumivare app";
        archive = temp.filePath("Lumivare 2.tar.gz");
    }

    // An installed program: marker, bin/<name> and VERSION.
    void install(const QByteArray &program, const QByteArray &version, const QString &name = "update-probe")
    {
        writeFile(folder + "/.lumivare-install", {});
        writeFile(folder + "/bin/" + name, program);
        // writeFile gets no mode, so the owner's right to execute is set here.
        QFile::setPermissions(folder + "/bin/" + name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(folder + "/VERSION", version);
    }

    // Another name gives an archive that lacks bin/update-probe but is otherwise complete.
    void packageNew(const QByteArray &program, const QByteArray &version, const QString &name = "update-probe")
    {
        writeTarGz(archive, {{".lumivare-install", ArchiveEntry::Kind::file},
                             {"bin", ArchiveEntry::Kind::folder},
                             {"bin/" + name, ArchiveEntry::Kind::file, program, {}, 0755},
                             {"VERSION", ArchiveEntry::Kind::file, version}});
    }

    QString archiveSha() const
    {
        return QString::fromLatin1(QCryptographicHash::hash(readFile(archive), QCryptographicHash::Sha256).toHex());
    }
    QByteArray archiveSignature() const { return key.sign(readFile(archive)); }

    QTemporaryDir temp;
    QString parent;
    QString folder;
    QString archive;
    SigningKey key;
};

} // namespace lumivare::testing
