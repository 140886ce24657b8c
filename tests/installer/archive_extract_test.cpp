/*
 * Writes small tar.gz archives with writeTarGz, unpacks them with extractArchive and looks at the
 * disk afterwards. Two tests cover layouts that must unpack, with links and the execute bit kept.
 * The parameterized one puts each bad entry list between two harmless files and demands
 * UnsafeArchiveError, with nothing new beside the target folder or above it.
 */
#include "cloud/installer/archive_extract.h"
#include "package_maker.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumivare::testing {
namespace {

using Kind = ArchiveEntry::Kind;

TEST(ExtractArchive, UnpacksFilesFoldersAndLinksInsideWithTheirModes)
{
    QTemporaryDir temp;
    const QString archive = temp.filePath("update.tar.gz");
    // Symlink targets count from the link's own folder, so ../libx.so.1 in lib/sub means
    // lib/libx.so.1, while a hard link names its target from the archive's root. No entry exists
    // for lib itself, so that folder has to be made on the way.
    writeTarGz(archive, {{"bin", Kind::folder},
                         {"bin/tool", Kind::file, "#!/bin/sh\n", {}, 0755},
                         {"./lib/libx.so.1", Kind::file, "library"},
                         {"lib/libx.so", Kind::symlink, {}, "libx.so.1"},
                         {"lib/sub/up", Kind::symlink, {}, "../libx.so.1"},
                         {"lib/copy.so", Kind::hardlink, {}, "lib/libx.so.1"}});
    const QString target = temp.filePath("out");
    extractArchive(archive, target);

    const QFileInfo tool(target + "/bin/tool");
    EXPECT_TRUE(tool.isFile());
    EXPECT_TRUE(tool.isExecutable());
    EXPECT_EQ(readFile(target + "/lib/libx.so"), "library");
    EXPECT_EQ(readFile(target + "/lib/sub/up"), "library");
    EXPECT_EQ(readFile(target + "/lib/copy.so"), "library");
}

// An archive as tar makes it of a folder: the folder itself first, as "./", then "./..." entries.
TEST(ExtractArchive, TakesTheLeadingDotOfAnArchiveOfAFolder)
{
    QTemporaryDir temp;
    const QString archive = temp.filePath("update.tar.gz");
    // lib/libx.so comes before the file it points to, so a link whose target does not exist yet
    // must be accepted.
    writeTarGz(archive, {{"./", Kind::folder},
                         {"./bin/", Kind::folder},
                         {"./bin/tool", Kind::file, "#!/bin/sh\n", {}, 0755},
                         {"./.lumivare-install", Kind::file},
                         {"./lib/libx.so", Kind::symlink, {}, "./libx.so.1"},
                         {"./lib/libx.so.1", Kind::file, "library"}});
    const QString target = temp.filePath("out");
    extractArchive(archive, target);
    EXPECT_TRUE(QFileInfo(target + "/bin/tool").isExecutable());
    EXPECT_TRUE(QFileInfo(target + "/.lumivare-install").isFile());
    EXPECT_EQ(readFile(target + "/lib/libx.so"), "library");
}

struct UnsafeCase {
    const char *what;
    std::vector<ArchiveEntry> entries;
};

// GoogleTest finds this function by its name and prints the case's label instead of the struct's
// raw bytes.
void PrintTo(const UnsafeCase &c, std::ostream *out)
{
    *out << c.what;
}

class ExtractUnsafeArchive : public ::testing::TestWithParam<UnsafeCase> {};

TEST_P(ExtractUnsafeArchive, IsRefusedAndWritesNothingOutside)
{
    QTemporaryDir temp;
    const QString archive = temp.filePath("update.tar.gz");
    std::vector<ArchiveEntry> entries{{"inside.txt", Kind::file, "fine"}};
    entries.insert(entries.end(), GetParam().entries.begin(), GetParam().entries.end());
    entries.push_back({"after.txt", Kind::file, "x"});
    writeTarGz(archive, entries);
    // Two levels below the temporary folder, so that an entry climbing one or two levels lands
    // where the listings below see it.
    const QString target = temp.filePath("a/out");
    EXPECT_THROW(extractArchive(archive, target), UnsafeArchiveError) << GetParam().what;
    EXPECT_EQ(QDir(temp.filePath("a")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"out"});
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"a", "update.tar.gz"}));
    // The last entry must not be unpacked once an earlier one is refused.
    EXPECT_FALSE(QFileInfo::exists(target + "/after.txt"));
}

// In "link chain", c is the target folder itself, so e, read as c/.., is its parent. In the case
// after it the same escape appears only with the last entry: a leads to b/.., b to c, and c to the
// folder. Links therefore have to be judged together, not just one by one as they come.
INSTANTIATE_TEST_SUITE_P(
    Entries, ExtractUnsafeArchive,
    ::testing::Values(
        UnsafeCase{"absolute", {{"/tmp/lumivare-escaped", Kind::file, "x"}}},
        UnsafeCase{"dot dot", {{"../escaped", Kind::file, "x"}}},
        UnsafeCase{"inner dot dot", {{"bin/../../escaped", Kind::file, "x"}}},
        UnsafeCase{"link out", {{"lib/out", Kind::symlink, {}, "../../escaped"}}},
        UnsafeCase{"absolute link", {{"lib/etc", Kind::symlink, {}, "/etc"}}},
        UnsafeCase{"hard link out", {{"hard", Kind::hardlink, {}, "../update.tar.gz"}}},
        UnsafeCase{"link chain", {{"c", Kind::symlink, {}, "."}, {"e", Kind::symlink, {}, "c/.."}}},
        UnsafeCase{"chain closed by a later link",
                   {{"a", Kind::symlink, {}, "b/.."}, {"b", Kind::symlink, {}, "c"}, {"c", Kind::symlink, {}, "."}}},
        UnsafeCase{"circle", {{"p", Kind::symlink, {}, "q"}, {"q", Kind::symlink, {}, "p"}}},
        UnsafeCase{"write through a link",
                   {{"sub", Kind::folder}, {"l", Kind::symlink, {}, "sub"}, {"l/file", Kind::file, "x"}}},
        UnsafeCase{"the folder as a file", {{"./", Kind::file, "x"}}}));

} // namespace
} // namespace lumivare::testing
