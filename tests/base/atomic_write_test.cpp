// Replacing a file in one step: what a failed write leaves behind.
#include "base/atomic_write.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace lumivare;

namespace {

// A file that cannot be opened reads as empty, so comparing it with expected content fails.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(AtomicWrite, ReplacesTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("state.json");
    // The long content comes first: writing two bytes over it in place, without truncating, would
    // leave the rest of the 5000 behind.
    ASSERT_EQ(writeFileAtomically(path, QByteArray(5000, 'a')), std::nullopt);
    ASSERT_EQ(writeFileAtomically(path, "{}"), std::nullopt);
    EXPECT_EQ(readBytes(path), "{}");
    // Hidden files are listed too, so a leftover temporary file with a leading dot would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"state.json"});
}

TEST(AtomicWrite, AFailedWriteKeepsTheEarlierFileAndSaysWhy)
{
    // Below the write buffer of a buffered file and above it, where the fault would differ.
    const struct {
        const char *name;
        qsizetype bytes;
    } cases[] = {
        {"a few bytes", 200},
        {"more than a write buffer", 100 * 1024},
    };
    // Taken from the C library because the wording depends on platform and locale.
    const QString fileTooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("state.json");
        const QString fresh = dir.filePath("fresh.json");
        ASSERT_EQ(writeFileAtomically(path, "earlier"), std::nullopt);

        std::optional<QString> replacing, creating;
        {
            // Both payloads exceed this limit, while "earlier" was written before it applied. The
            // limit ends with the block, so the checks below run without it.
            lumivare::testing::FileSizeLimit full(64);
            replacing = writeFileAtomically(path, QByteArray(c.bytes, 'x'));
            creating = writeFileAtomically(fresh, QByteArray(c.bytes, 'x'));
        }
        EXPECT_EQ(replacing, fileTooLarge);
        EXPECT_EQ(creating, fileTooLarge);
        EXPECT_EQ(readBytes(path), "earlier");
        EXPECT_FALSE(QFile::exists(fresh));
        // No temporary file is left beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"state.json"});
    }
}

TEST(AtomicWrite, AFolderThatIsMissingIsAFailure)
{
    QTemporaryDir dir;
    // The folder "gone" is never created, and the write must report that instead of making it.
    const std::optional<QString> failure = writeFileAtomically(dir.filePath("gone/state.json"), "{}");
    ASSERT_TRUE(failure.has_value());
    // Only the presence of a reason is checked, not its wording.
    EXPECT_FALSE(failure->isEmpty());
}

} // namespace
