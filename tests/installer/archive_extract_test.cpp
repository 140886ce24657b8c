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

struct UnsafeCase {
    const char *what;
    ArchiveEntry entry;
};

class ExtractUnsafeArchive : public ::testing::TestWithParam<UnsafeCase> {};

TEST_P(ExtractUnsafeArchive, IsRefusedAndWritesNothingOutside)
{
    QTemporaryDir temp;
    const QString archive = temp.filePath("update.tar.gz");
    writeTarGz(archive, {{"inside.txt", Kind::file, "fine"}, GetParam().entry, {"after.txt", Kind::file, "x"}});
    const QString target = temp.filePath("a/out");
    EXPECT_THROW(extractArchive(archive, target), UnsafeArchiveError) << GetParam().what;
    EXPECT_EQ(QDir(temp.filePath("a")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"out"});
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"a", "update.tar.gz"}));
    EXPECT_FALSE(QFileInfo::exists(target + "/after.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ExtractUnsafeArchive,
    ::testing::Values(UnsafeCase{"absolute", {"/tmp/lumivare-escaped", Kind::file, "x"}},
                      UnsafeCase{"dot dot", {"../escaped", Kind::file, "x"}},
                      UnsafeCase{"inner dot dot", {"bin/../../escaped", Kind::file, "x"}},
                      UnsafeCase{"link out", {"lib/out", Kind::symlink, {}, "../../escaped"}},
                      UnsafeCase{"absolute link", {"lib/etc", Kind::symlink, {}, "/etc"}},
                      UnsafeCase{"hard link out", {"hard", Kind::hardlink, {}, "../update.tar.gz"}}));

} // namespace
} // namespace lumivare::testing
