// The photo frame: which PNGs may frame a photo, importing one, and removing it.
#include "export_fixture.h"
#include "support/event_loop.h"
#include "support/file_size_limit.h"

#include "base/paths.h"
#include "export/frame_file.h"
#include "l10n/tr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// The signature and IHDR of a PNG with the colour type, padded with zero bytes to the length,
// with "tRNS" written at the offset when one is given.
QByteArray pngHead(int colourType, int length = 64, int trnsAt = -1)
{
    // The length is given because the literal holds zero bytes. 25 bytes run from the signature
    // (8) over chunk length (4), name (4), width (4) and height (4) to the bit depth (1), so the
    // colour type appended next lands at offset 25.
    QByteArray bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10\x08", 25);
    bytes.append(static_cast<char>(colourType));
    bytes.append(QByteArray(length - bytes.size(), '\0'));
    // Four bytes give way to four, so the total length stays as asked. The offset must leave room
    // for them inside the padding.
    if (trnsAt >= 0)
        bytes.replace(trnsAt, 4, "tRNS");
    return bytes;
}

TEST(FramePng, OnlyPngsWithTransparencyFrameAPhoto)
{
    // The two palette offsets pin how far the check looks: "tRNS" at 4000 ends well inside the
    // first 4096 bytes, while at 4093 its last letter is byte 4096, one past them. The 32-byte row
    // has its colour type in place at offset 25 and is still refused, so a head that short never
    // counts.
    const struct {
        const char *name;
        QByteArray bytes;
        bool frames;
    } cases[] = {
        {"RGBA", pngHead(6), true},
        {"grey with alpha", pngHead(4), true},
        {"RGB", pngHead(2), false},
        {"grey", pngHead(0), false},
        {"palette with tRNS early", pngHead(3, 5000, 4000), true},
        {"palette with tRNS after 4096 bytes", pngHead(3, 5000, 4093), false},
        {"palette without tRNS", pngHead(3, 5000), false},
        {"32 bytes only", pngHead(6, 32), false},
        {"not a PNG", QByteArray(64, 'x'), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExportService::isFramePng(c.bytes), c.frames) << c.name;
}

class ExportFrame : public ExportFixture {
protected:
    QString writeFile(const QString &path, const QByteArray &bytes)
    {
        // QFile creates a file but not the folders above it, so these come first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The file closes as it goes out of scope, so its bytes are on disk before the caller uses
        // the path. Returning the path lets the call stand inside importFrame's argument.
        return path;
    }
};

TEST_F(ExportFrame, ImportCopiesTheFrameAndReplacesTheEarlierImport)
{
    load();
    await(service_.importFrame(writeFile(scratch("mine/a.png"), pngHead(6))));
    const QString firstCopy = service_.framePath().value_or(QString());
    EXPECT_EQ(QFileInfo(firstCopy).absolutePath(), frame_file::framesFolder());
    EXPECT_TRUE(service_.frameOn());
    EXPECT_EQ(await(service_.frameBytes()), pngHead(6));

    // The manual clock stands still by itself; this puts the second import at a later time than
    // the first.
    clock_.advance(Milliseconds(5));
    await(service_.importFrame(writeFile(scratch("mine/b.png"), pngHead(4))));
    EXPECT_NE(service_.framePath(), firstCopy);
    EXPECT_FALSE(QFileInfo::exists(firstCopy));
    // Replacing removes the program's earlier copy, not the file the user picked.
    EXPECT_TRUE(QFileInfo::exists(scratch("mine/a.png")));
    EXPECT_EQ(preferences_.text(QStringLiteral("export.frame")), service_.framePath());
}

TEST_F(ExportFrame, AFileWithoutTransparencyIsRefusedAndChangesNothing)
{
    load();
    try {
        await(service_.importFrame(writeFile(scratch("opaque.png"), pngHead(2))));
        FAIL() << "an opaque PNG was taken";
    } catch (const FrameFormatError &error) {
        EXPECT_EQ(error.message(), l10n::tr(QStringLiteral("Choose a PNG with a transparent area for the photo")));
    }
    EXPECT_FALSE(service_.framePath().has_value());
    EXPECT_FALSE(service_.frameOn());
    // The refusal comes before anything is made on disk: not even the frames folder exists.
    EXPECT_FALSE(QFileInfo::exists(frame_file::framesFolder()));
}

TEST_F(ExportFrame, AFailedCopyLeavesNoPartialFrame)
{
    load();
    const QString source = writeFile(scratch("mine/a.png"), pngHead(6, 4096));
    // With the folder already there, the size limit can only hit the copy itself, and the listing
    // below reads a folder that exists.
    ASSERT_TRUE(QDir().mkpath(frame_file::framesFolder()));
    {
        // The source was written before the limit began. Its 4096 bytes cannot be copied under a
        // limit of 64, and the limit ends with this block.
        FileSizeLimit full(64);
        EXPECT_THROW(await(service_.importFrame(source)), FileSystemError);
    }
    // Hidden files are listed too, so a leftover under a dotted temporary name would also fail the
    // test.
    EXPECT_TRUE(QDir(frame_file::framesFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(service_.framePath().has_value());
    EXPECT_FALSE(service_.frameOn());
}

TEST_F(ExportFrame, ClearingDeletesOnlyAFrameOfTheProgramsOwnFolder)
{
    load();
    // A user's folder that happens to be called "frames".
    const QString users = writeFile(scratch("frames/x.png"), pngHead(6));
    // The path is set directly, without an import, so the service points at a file it did not
    // copy.
    service_.updateFrame(true, users);
    await(service_.clearFrame());
    EXPECT_TRUE(QFileInfo::exists(users));
    EXPECT_FALSE(service_.framePath().has_value());
    EXPECT_FALSE(service_.frameOn());
    EXPECT_FALSE(preferences_.contains(QStringLiteral("export.frame")));
    EXPECT_EQ(await(service_.frameBytes()), std::nullopt);

    // The same file now goes through an import. Clearing must then delete the copy and leave its
    // source.
    await(service_.importFrame(users));
    const QString imported = *service_.framePath();
    ASSERT_TRUE(QFileInfo::exists(imported));
    await(service_.clearFrame());
    EXPECT_FALSE(QFileInfo::exists(imported));
    EXPECT_TRUE(QFileInfo::exists(users));
}

TEST_F(ExportFrame, AnUnreadableFrameGivesNoFrame)
{
    load();
    // Nothing was ever written at this path. The frame is switched on, yet reading it ends in no
    // value instead of an exception.
    service_.updateFrame(true, scratch("gone.png"));
    EXPECT_EQ(await(service_.frameBytes()), std::nullopt);
}

} // namespace
