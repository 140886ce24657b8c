// The "LQFY" sidecar: byte layout, round trip, and files that must give no field.
#include "engine/liquify/liquify_field.h"

#include "base/errors.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

namespace lumivare {
namespace {

// Builds the 12 bytes that start a sidecar: four letters, then width and height as big-endian
// 32-bit numbers. Four bytes are copied from magic whatever its length, so it must supply them.
QByteArray header(const char *magic, quint32 width, quint32 height)
{
    QByteArray bytes(magic, 4);
    char number[4];
    qToBigEndian(width, number);
    bytes.append(number, 4);
    qToBigEndian(height, number);
    bytes.append(number, 4);
    return bytes;
}

// Compares bits, not values, so 0 and -0 differ here. Checking the sizes first keeps memcmp from
// reading past the shorter plane.
bool samePlane(std::span<const float> a, std::span<const float> b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
}

class LiquifySidecar : public ::testing::Test {
protected:
    // Each call overwrites the same file. It is closed on return, so the bytes are written out
    // before a test loads them.
    QString write(const QByteArray &bytes)
    {
        const QString path = folder_.filePath(QStringLiteral("photo.jpg.bin"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder_;
};

TEST_F(LiquifySidecar, SavesTheLayoutAndLoadsItBitForBit)
{
    LiquifyField field(7, 5);
    for (std::size_t i = 0; i < field.dx().size(); ++i) {
        field.dx()[i] = -1.25f * static_cast<float>(i) + 1e-7f;
        field.dy()[i] = 3.0f / static_cast<float>(i + 1);
        field.frozen()[i] = static_cast<float>(i % 3) / 2;
    }
    // None of the folders below the temporary one exist yet, so save() has to create them.
    const QString path = folder_.filePath(QStringLiteral("a/.zelkstudio/liquify/photo.jpg.bin"));
    field.save(path);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The 12-byte header is followed by three 4-byte floats for each of the 35 cells, 432 bytes in
    // all.
    ASSERT_EQ(bytes.size(), 12 + 12 * 35);
    EXPECT_EQ(bytes.left(12), header("LQFY", 7, 5));
    float firstDy;
    // The planes are stored one after another, so dy begins behind the 35 floats of dx, at byte
    // 152. Unlike the header, the floats are little-endian.
    const quint32 bits = qFromLittleEndian<quint32>(bytes.constData() + 12 + 4 * 35);
    std::memcpy(&firstDy, &bits, 4);
    EXPECT_EQ(firstDy, 3.0f);

    const std::optional<LiquifyField> loaded = LiquifyField::load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 7);
    EXPECT_EQ(loaded->height(), 5);
    EXPECT_TRUE(samePlane(loaded->dx(), field.dx()));
    EXPECT_TRUE(samePlane(loaded->dy(), field.dy()));
    EXPECT_TRUE(samePlane(loaded->frozen(), field.frozen()));

    // Saving again replaces the file.
    LiquifyField::forAspect(256.0 / 192).save(path);
    // An aspect of 4:3 gives a 256 x 192 grid: 12 + 12 x 49152 = 589836.
    EXPECT_EQ(QFileInfo(path).size(), 589836);
}

TEST_F(LiquifySidecar, AcceptsTrailingBytes)
{
    const std::optional<LiquifyField> field =
        LiquifyField::load(write(header("LQFY", 2, 3) + QByteArray(12 * 6 + 5, '\0')));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->height(), 3);
}

TEST_F(LiquifySidecar, GivesNoFieldForUnusableFiles)
{
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // The 256 x 256 file is one byte short of its 786444. The files one cell wide and 257 cells
    // high hold all the bytes their headers call for, so only the grid size can rule them out.
    const Case cases[] = {
        {"11 bytes", header("LQFY", 2, 2).left(11)},
        {"other letters", header("LQFX", 2, 2) + QByteArray(48, '\0')},
        {"truncated 256 x 256", header("LQFY", 256, 256) + QByteArray(786444 - 13, '\0')},
        {"one cell wide", header("LQFY", 1, 4) + QByteArray(48, '\0')},
        {"257 cells high", header("LQFY", 2, 257) + QByteArray(12 * 2 * 257, '\0')},
        // 12 x W x H wraps to 0 in 32 bits: the header alone would look complete.
        {"size that wraps around", header("LQFY", 65536, 65536)},
        {"largest sizes", header("LQFY", 0xFFFFFFFF, 0xFFFFFFFF) + QByteArray(64, '\0')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(LiquifyField::load(write(c.bytes)));
        EXPECT_FALSE(LiquifyField::decode(c.bytes));
    }
    EXPECT_FALSE(LiquifyField::load(folder_.filePath(QStringLiteral("missing.bin"))));
}

TEST_F(LiquifySidecar, SaveFailsWhenTheFolderCannotBeMade)
{
    // A regular file stands where the folder would have to go.
    const QString blocker = write("not a folder");
    EXPECT_THROW(LiquifyField(2, 2).save(blocker + QStringLiteral("/inside/photo.jpg.bin")), FileSystemError);
}

TEST_F(LiquifySidecar, AFailedSaveKeepsTheEarlierField)
{
    const QString path = folder_.filePath(QStringLiteral("photo.jpg.bin"));
    LiquifyField earlier(7, 5);
    earlier.dx()[3] = 2.5f;
    earlier.save(path);
    {
        // The field needs 432 bytes, so it cannot be written within 64. The inner block destroys
        // the limit before load() runs.
        lumivare::testing::FileSizeLimit full(64);
        EXPECT_THROW(LiquifyField(7, 5).save(path), FileSystemError);
    }
    const std::optional<LiquifyField> loaded = LiquifyField::load(path);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(samePlane(loaded->dx(), earlier.dx()));
    // Hidden files are listed too, so a temporary file left behind by the failed save would show
    // up.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"photo.jpg.bin"});
}

} // namespace
} // namespace lumivare
