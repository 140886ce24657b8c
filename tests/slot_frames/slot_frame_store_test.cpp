/*
 * Runs the frame store on a temporary folder and checks both its answers and the files it leaves
 * on disk. Local frames are copied in, listed from an index and removed again, with overlapping
 * calls, a damaged index and a failed write among the cases. Studio frames go through ready(),
 * which fetches an image with a download function the test supplies, so no network is used. Source
 * images lie beside the store's folder, not in it, which lets the tests tell a copy from its
 * original.
 */
#include "base/errors.h"
#include "booth/frames/slot_frame_error.h"
#include "booth/frames/slot_frame_store.h"
#include "frame_images.h"
#include "l10n/language.h"
#include "support/event_loop.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace lumivare {
namespace {

using testing::await;

// Each test gets its own fixture object and so an empty folder, which is deleted with it.
class SlotFrameStoreTest : public ::testing::Test {
protected:
    SlotFrameStoreTest() { l10n::Language::instance().set(l10n::AppLanguage::en); }
    ~SlotFrameStoreTest() override { l10n::Language::instance().resetForTesting(); }

    // A PNG with one transparent window, outside the store.
    QString framePng(const QString &name)
    {
        const QImage image =
            testing::frameImage(QSize(120, 180), testing::kInk, {{QRect(10, 10, 100, 60), testing::kClear}});
        return write(name, testing::pngBytes(image));
    }
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = temp_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Catches SlotFrameException alone, so another kind of error still fails the test. A task that
    // succeeds gives "(no error)", which then shows up in the failed comparison.
    QString messageOf(QCoro::Task<SlotFrame> &&task)
    {
        try {
            await(std::move(task));
        } catch (const SlotFrameException &error) {
            return error.message();
        }
        return QStringLiteral("(no error)");
    }

    QTemporaryDir temp_;
};

TEST_F(SlotFrameStoreTest, AddedFramesAreCopiedInAndListedNewestFirst)
{
    SlotFrameStore store(temp_.filePath(QStringLiteral("frames")));
    int changes = 0;
    QObject::connect(&store, &SlotFrameStore::changed, [&changes] { ++changes; });
    const SlotFrame first = await(store.addLocal(framePng(QStringLiteral("my_party--frame.png"))));
    // Runs of "_" and "-" become one space. A name made only of them, such as "__" below, leaves
    // nothing and falls back to "Frame".
    EXPECT_EQ(first.name, "my party frame");
    EXPECT_EQ(first.source, SlotFrameSource::local);
    EXPECT_EQ(first.width, 120);
    EXPECT_EQ(first.slotRects, (QList<QRectF>{QRectF(10, 10, 100, 60)}));
    ASSERT_TRUE(first.path);
    EXPECT_EQ(QFileInfo(*first.path).absolutePath(), QDir(store.localFolder()).absolutePath());
    // The copy is named after the new id, so two source files with the same name do not collide.
    EXPECT_EQ(QFileInfo(*first.path).fileName(), first.id + ".png");

    const SlotFrame second = await(store.addLocal(framePng(QStringLiteral("__.png"))));
    EXPECT_EQ(second.name, "Frame");
    const QList<SlotFrame> listed = await(store.local());
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].key(), second.key());
    EXPECT_EQ(listed[1].key(), first.key());
    EXPECT_EQ(listed[1].slotRects, first.slotRects);
    // One signal for each added frame; listing sends none.
    EXPECT_EQ(changes, 2);
}

TEST_F(SlotFrameStoreTest, FilesWithoutWindowsOrPixelsAreRefused)
{
    SlotFrameStore store(temp_.filePath(QStringLiteral("frames")));
    const QString opaque =
        write(QStringLiteral("opaque.png"), testing::pngBytes(testing::frameImage(QSize(50, 50), testing::kInk, {})));
    EXPECT_EQ(messageOf(store.addLocal(opaque)),
              "No photo windows found: the frame needs transparent windows where the photos go.");
    // The content decides, not the .png suffix.
    EXPECT_EQ(messageOf(store.addLocal(write(QStringLiteral("text.png"), "hello"))),
              "This file is not an image the app can read. Choose a PNG.");
    EXPECT_TRUE(await(store.local()).isEmpty());
}

TEST_F(SlotFrameStoreTest, ConcurrentUpdatesLoseNoEntry)
{
    SlotFrameStore store(temp_.filePath(QStringLiteral("frames")));
    // QCoro tasks start when they are called, so all four are under way before the first is
    // awaited. If each read the index and wrote it back without waiting its turn, the last writer
    // would drop the others' entries.
    std::vector<QCoro::Task<SlotFrame>> adding;
    for (int i = 0; i < 4; ++i)
        adding.push_back(store.addLocal(framePng(QStringLiteral("f%1.png").arg(i))));
    QStringList keys;
    for (auto &task : adding)
        keys.append(await(std::move(task)).key());
    QList<SlotFrame> listed = await(store.local());
    EXPECT_EQ(listed.size(), 4);

    // Two removals at once leave the other two.
    auto a = store.removeLocal(listed[0]);
    // Started before the first removal is awaited. Both records come from the list read earlier,
    // so it is replaced only after both are done.
    auto b = store.removeLocal(listed[2]);
    await(std::move(a));
    await(std::move(b));
    listed = await(store.local());
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(keys.contains(listed[0].key()) && keys.contains(listed[1].key()));
}

TEST_F(SlotFrameStoreTest, RemovalDeletesOnlyFilesInsideTheStore)
{
    SlotFrameStore store(temp_.filePath(QStringLiteral("frames")));
    const SlotFrame kept = await(store.addLocal(framePng(QStringLiteral("kept.png"))));
    const SlotFrame gone = await(store.addLocal(framePng(QStringLiteral("gone.png"))));
    const QString outside = framePng(QStringLiteral("outside.png"));
    const QString relative = QDir(store.localFolder()).filePath(QStringLiteral("../../outside.png"));
    // Proves that the ".." path really reaches the outside file; otherwise the loop would pass on
    // a path that names nothing.
    ASSERT_TRUE(QFileInfo::exists(relative));

    // Records naming a file outside the store, directly or through "..", delete nothing.
    for (const QString &path : {outside, relative}) {
        SCOPED_TRACE(path.toStdString());
        // The record keeps its key but names another file. The first round drops the entry of
        // "kept"; the second finds no entry left and must still leave the file alone.
        await(store.removeLocal(kept.withPath(path)));
        EXPECT_TRUE(QFileInfo::exists(outside));
    }
    EXPECT_TRUE(QFileInfo::exists(*kept.path)) << "only the record's own path is deleted";
    EXPECT_TRUE(await(store.local()).size() == 1) << "the record's entry is still dropped";

    await(store.removeLocal(gone));
    EXPECT_FALSE(QFileInfo::exists(*gone.path));
    EXPECT_TRUE(await(store.local()).isEmpty());
}

TEST_F(SlotFrameStoreTest, AnUnreadableIndexListsNothing)
{
    SlotFrameStore store(temp_.filePath(QStringLiteral("frames")));
    // No frame has been added, so the folder may not exist yet.
    ASSERT_TRUE(QDir().mkpath(store.localFolder()));
    QFile index(QDir(store.localFolder()).filePath(QStringLiteral("index.json")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // Valid JSON, but the width is a string, so it is the record that cannot be read.
    index.write(R"([{"id": "a", "width": "wide"}])");
    // Closing writes out the buffered bytes before the store reads the file.
    index.close();
    EXPECT_TRUE(await(store.local()).isEmpty());
}

TEST_F(SlotFrameStoreTest, AnIndexThatCannotBeWrittenKeepsTheEarlierOne)
{
    SlotFrameStore store(temp_.filePath(QStringLiteral("frames")));
    await(store.addLocal(framePng(QStringLiteral("kept.png"))));
    const SlotFrame other = await(store.addLocal(framePng(QStringLiteral("other.png"))));
    {
        // The block ends the limit before the checks below use the store again.
        lumivare::testing::FileSizeLimit full(64);
        EXPECT_THROW(await(store.removeLocal(other)), FileSystemError);
    }
    EXPECT_EQ(await(store.local()).size(), 2);
    // The index has to be written before the image is deleted. The other way round, a failed write
    // would leave an entry whose file is gone.
    EXPECT_TRUE(QFileInfo::exists(*other.path)) << "the image goes only with its entry";
}

class ReadyTest : public SlotFrameStoreTest {
protected:
    // The lambda is a coroutine, and its captured this lives in the lambda object, not in the
    // coroutine's frame. The body never suspends, so it finishes within the call; with a co_await
    // added, the lambda would have to outlive the task.
    SlotFrameStore::Download download()
    {
        return [this](QString url) -> QCoro::Task<QByteArray> {
            // Recorded before the failure is thrown, so failed attempts count too.
            downloads.append(url);
            if (failure)
                throw NetworkError(*failure);
            // This image has no transparent window: ready() accepts it, while addLocal() would
            // refuse such a frame.
            co_return testing::pngBytes(testing::frameImage(QSize(4, 4), testing::kInk, {}));
        };
    }
    SlotFrame studio(const QString &id, std::optional<QString> url)
    {
        SlotFrame frame;
        frame.id = id;
        frame.width = 4;
        frame.height = 4;
        frame.imageUrl = std::move(url);
        return frame;
    }

    // Uses temp_, which the base class has already constructed by now.
    SlotFrameStore store{temp_.filePath(QStringLiteral("frames"))};
    QStringList downloads;
    std::optional<QString> failure;
};

TEST_F(ReadyTest, StudioImagesAreDownloadedOncePerAddress)
{
    const SlotFrame frame = studio(QStringLiteral("12"), QStringLiteral("https://studio.example/a.png"));
    const SlotFrame first = await(store.ready(frame, download()));
    ASSERT_TRUE(first.path);
    EXPECT_EQ(QFileInfo(*first.path).absolutePath(), QDir(store.studioFolder()).absolutePath());
    EXPECT_TRUE(QFileInfo(*first.path).fileName().startsWith("12-"));
    EXPECT_FALSE(QImage(*first.path).isNull());
    // Same id and address: the stored file is used and the download count stays at 1.
    EXPECT_EQ(await(store.ready(frame, download())).path, first.path);
    EXPECT_EQ(downloads.size(), 1);

    const SlotFrame moved = studio(QStringLiteral("12"), QStringLiteral("https://studio.example/b.png"));
    // The id is unchanged, so the address must be part of the file name; otherwise the old image
    // would be shown for the new address.
    EXPECT_NE(await(store.ready(moved, download())).path, first.path);
    EXPECT_EQ(downloads.size(), 2);
}

TEST_F(ReadyTest, FailuresLeaveNoImageBehind)
{
    failure = QStringLiteral("offline");
    const SlotFrame frame = studio(QStringLiteral("9"), QStringLiteral("https://studio.example/9.png"));
    EXPECT_THROW(await(store.ready(frame, download())), NetworkError);
    EXPECT_FALSE(
        QFileInfo::exists(QDir(store.studioFolder()).filePath(studioFrameFileName(frame.id, *frame.imageUrl))));

    // From here a download would succeed, so the errors below come from ready() itself.
    failure.reset();
    EXPECT_EQ(messageOf(store.ready(studio(QStringLiteral("9"), std::nullopt), download())), "The frame has no image.");
    // A stored record read with fromJson may carry any id; it never names a file elsewhere.
    EXPECT_EQ(messageOf(store.ready(studio(QStringLiteral("../../x"), QStringLiteral("https://s.example/x.png")),
                                    download())),
              "The studio frame’s id cannot name a file.");
    SlotFrame local = studio(QStringLiteral("1"), std::nullopt);
    local.source = SlotFrameSource::local;
    local.path = temp_.filePath(QStringLiteral("missing.png"));
    EXPECT_EQ(messageOf(store.ready(local, download())), "The frame’s file is gone.");
    // The one entry is the failed attempt at the top; the three refusals came without a download.
    EXPECT_TRUE(downloads.size() == 1);
}

} // namespace
} // namespace lumivare
