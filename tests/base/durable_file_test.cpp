/*
 * Follows a new file from a hidden part file to its final name. PartFile::create() picks a free
 * part name, write() appends, and commit() moves the content to the first free final name and
 * returns its path; a part that is never committed vanishes with its object. The fixture's listing
 * includes hidden files, so leftovers are seen.
 */
#include "base/durable_file.h"
#include "base/errors.h"
#include "support/durable_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivare;

namespace {

class PartFileTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString folder() const { return root.filePath("shots"); }

    void put(const QString &name, const QByteArray &bytes = "old")
    {
        // The temporary root starts without this folder.
        QDir().mkpath(folder());
        QFile file(QDir(folder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList entries() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QByteArray read(const QString &name) const
    {
        QFile file(QDir(folder()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(PartFileTest, APartFileBecomesTheFirstFreeNameOnTheDiskAndNothingIsReplaced)
{
    put("IMG.JPG");
    put(".IMG.JPG.part", "left over from a power cut");
    // Has to exist before the commit it is to record.
    lumivare::testing::DurableFiles durable;

    // Only the last part of "DCIM/IMG.JPG" is used. Its part name is taken, hence the -1.
    PartFile part = PartFile::create(folder(), "DCIM/IMG.JPG");
    EXPECT_EQ(QFileInfo(part.path()).fileName(), ".IMG-1.JPG.part") << "a part file already there is kept";
    part.write("new ");
    part.write("photo");
    EXPECT_EQ(part.readAll(), "new photo");
    const QString path = part.commit("IMG", ".JPG");

    EXPECT_EQ(QFileInfo(path).fileName(), "IMG-1.JPG");
    EXPECT_EQ(read("IMG-1.JPG"), "new photo");
    EXPECT_EQ(read("IMG.JPG"), "old");
    // Sorted by name: '-' comes before '.', so IMG-1.JPG precedes IMG.JPG.
    EXPECT_EQ(entries(), (QStringList{".IMG.JPG.part", "IMG-1.JPG", "IMG.JPG"}));
    EXPECT_EQ(durable.paths(), QStringList{path}) << "told once it is on the disk";
}

TEST_F(PartFileTest, AnUncommittedOrFailedPartLeavesNothingBehind)
{
    {
        PartFile part = PartFile::create(folder(), "A.JPG");
        part.write("half");
    }
    EXPECT_TRUE(entries().isEmpty()) << "discarded with its object";

    EXPECT_THROW(PartFile::create(folder(), ".."), FileSystemError);
    // Common file systems allow 255 bytes for a name.
    EXPECT_THROW(PartFile::create(folder(), QString(300, 'x')), FileSystemError) << "a name the file system refuses";
    put("A.JPG", "a file where a folder should be");
    // A.JPG is a file, so no folder can be made beneath it.
    EXPECT_THROW(writeNewFileDurably(QDir(folder()).filePath("A.JPG/sub"), "B", ".JPG", "x"), FileSystemError);
    EXPECT_EQ(entries(), QStringList{"A.JPG"});
}
