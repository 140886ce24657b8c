/*
 * Checks the built-in frame styles and the library that copies their images from the Qt resources
 * to files. The style tests compare ids, colours, groups and labels with a fixed table, then load
 * the assets and match them with the layout geometry. The library tests wait for each copy and
 * compare the bytes on disk with the resource. They also fix when an existing file is kept, when
 * it is replaced, and that a failed copy leaves it as it was.
 */
#include "base/errors.h"
#include "booth/core/frame_library.h"
#include "booth/core/frame_styles.h"
#include "l10n/language.h"
#include "support/event_loop.h"
#include "support/file_size_limit.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumivare {
namespace {

// A file that can't be opened gives an empty array, the same as an empty file.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(FrameStylesTest, TenStylesInTheirGroups)
{
    struct Row {
        const char *id;
        quint32 background;
        FrameGroup group;
    };
    // Row order matters, since styles are compared by index. Moving, adding or removing a built-in
    // style means changing this table too.
    const Row rows[] = {
        {"film_black", 0xFF121212, FrameGroup::styles},   {"clean_white", 0xFFFFFFFF, FrameGroup::styles},
        {"vintage_film", 0xFF8E3F17, FrameGroup::styles}, {"high_teen", 0xFFDCE9FA, FrameGroup::styles},
        {"coquette", 0xFFFBE4EA, FrameGroup::styles},     {"tet", 0xFFB0151C, FrameGroup::holidays},
        {"wedding", 0xFFFBF7EF, FrameGroup::parties},     {"birthday", 0xFFFFFDF8, FrameGroup::parties},
        {"halloween", 0xFF120A20, FrameGroup::holidays},  {"christmas", 0xFF0F4D32, FrameGroup::holidays},
    };
    const QList<BoothFrameStyle> &styles = builtInFrameStyles();
    // Stops here on a different count, before the loop indexes rows and before the language is
    // changed.
    ASSERT_EQ(styles.size(), int(std::size(rows)));
    for (int i = 0; i < styles.size(); ++i) {
        EXPECT_EQ(styles[i].id, QLatin1String(rows[i].id));
        EXPECT_EQ(styles[i].background, rows[i].background) << rows[i].id;
        EXPECT_EQ(styles[i].group(), rows[i].group) << rows[i].id;
        // byId returns an optional, so an unknown id would compare unequal here instead of
        // crashing.
        EXPECT_EQ(byId(styles[i].id), styles[i]);
    }
    l10n::Language::instance().set(l10n::AppLanguage::en);
    EXPECT_EQ(frameCategoryLabel(QStringLiteral("birthday")), QStringLiteral("Birthday"));
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    EXPECT_EQ(frameCategoryLabel(QStringLiteral("birthday")), QStringLiteral("Sinh nhật"));
    EXPECT_EQ(label(FrameGroup::parties), QStringLiteral("Tiệc và sự kiện"));
    // There is no fixture to undo the language, so it is reset by hand. The checks before it are
    // non-fatal, so this line is reached even when one fails.
    l10n::Language::instance().resetForTesting();
    // Lookup goes by id only: the display-like spelling of film_black finds nothing, and neither
    // does a missing id.
    EXPECT_EQ(byId(QStringLiteral("Film Black")), std::nullopt);
    EXPECT_EQ(byId(std::nullopt), std::nullopt);
    // Unknown and empty categories fall into the group other, and an unknown category is labelled
    // with its own id.
    EXPECT_EQ(ofCategory(QStringLiteral("graduation")), FrameGroup::other);
    EXPECT_EQ(ofCategory(QString()), FrameGroup::other);
    EXPECT_EQ(frameCategoryLabel(QStringLiteral("graduation")), QStringLiteral("graduation"));
}

// Every asset is in the resources, overlays are at their layout's page shape and clear over the
// centre of every cell, so the photos show through.
TEST(FrameStylesTest, EveryAssetFitsItsLayout)
{
    for (const BoothFrameStyle &style : builtInFrameStyles()) {
        SCOPED_TRACE(style.id.toStdString());
        for (const QString &asset : {style.previewAsset(), style.photoAsset(), style.photoPreviewAsset()})
            EXPECT_FALSE(QImage(QStringLiteral(":/") + asset).isNull()) << asset.toStdString();
        for (const StripLayout layout : kStripLayouts) {
            // Layouts can share an overlay: double2x6x4 uses the strip2x6x4 file, once per panel.
            // That is why the geometry below is taken from frameLayoutOf(layout) and not from the
            // layout itself.
            const QImage overlay(QStringLiteral(":/") + style.stripAsset(layout));
            // Fatal, because the pixel reads below need a loaded image.
            ASSERT_FALSE(overlay.isNull()) << style.stripAsset(layout).toStdString();
            const QRectF panel = panelRect(frameLayoutOf(layout), 0);
            // Overlays are stored at one pixel per layout pixel, so positions on the first panel
            // can be used as pixel positions unchanged.
            EXPECT_EQ(overlay.size(), panel.size().toSize());
            const int perPanel = metrics(frameLayoutOf(layout)).rows * metrics(frameLayoutOf(layout)).cols;
            // Only the first panel's cells are looked at, since the overlay covers a single panel.
            for (const QRectF &cell : cells(frameLayoutOf(layout)).mid(0, perPanel))
                EXPECT_EQ(qAlpha(overlay.pixel(cell.center().toPoint())), 0);
        }
    }
    EXPECT_EQ(byId(QStringLiteral("wedding"))->stripAsset(StripLayout::double2x6x4),
              QStringLiteral("assets/frames/wedding/strip2x6x4.png"));
}

// The leading colons are needed: inside this namespace, plain testing names lumivare::testing,
// where the helpers live.
class FrameLibraryTest : public ::testing::Test {
protected:
    // Must be declared before frames_, whose path is built from it; members are initialised in
    // order of declaration.
    QTemporaryDir temp_;
    FrameLibrary frames_{temp_.filePath(QStringLiteral("frames/builtin"))};
    BoothFrameStyle wedding_ = *byId(QStringLiteral("wedding"));
};

TEST_F(FrameLibraryTest, CopiesTheAssetOutUnderItsFileName)
{
    const QString path = testing::await(frames_.stripFramePath(wedding_, StripLayout::double2x6x4));
    // The target name is the style id, a dash and the asset's own file name, which keeps styles
    // apart in one flat folder. The folder does not exist yet at this point, so the library has to
    // create it.
    EXPECT_EQ(path, frames_.folder() + QStringLiteral("/wedding-strip2x6x4.png"));
    EXPECT_EQ(bytesOf(path), bytesOf(QStringLiteral(":/assets/frames/wedding/strip2x6x4.png")));

    const QString photo = testing::await(frames_.photoFramePath(wedding_));
    EXPECT_EQ(QFileInfo(photo).fileName(), QStringLiteral("wedding-photo.png"));
    EXPECT_EQ(bytesOf(photo), bytesOf(QStringLiteral(":/assets/frames/wedding/photo.png")));
}

TEST_F(FrameLibraryTest, ReplacesACopyOfAnotherLengthAndKeepsOneOfTheSameLength)
{
    const QByteArray asset = bytesOf(QStringLiteral(":/assets/frames/wedding/grid4x6.png"));
    const QString target = frames_.folder() + QStringLiteral("/wedding-grid4x6.png");
    // The test writes its own file before the library runs, and QFile doesn't create folders.
    ASSERT_TRUE(QDir().mkpath(frames_.folder()));
    // The QFile goes out of scope at the end of the lambda, which closes it, so the bytes are on
    // disk before the library looks at them.
    const auto write = [&target](const QByteArray &bytes) {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };

    write("an older image");
    EXPECT_EQ(testing::await(frames_.stripFramePath(wedding_, StripLayout::grid4x6)), target);
    EXPECT_EQ(bytesOf(target), asset);

    // Only the length decides whether a copy is current. A file full of 'x' with the right length
    // is therefore kept, and an asset changed without a change in length would not replace an
    // earlier copy.
    const QByteArray sameLength(asset.size(), 'x');
    write(sameLength);
    testing::await(frames_.stripFramePath(wedding_, StripLayout::grid4x6));
    EXPECT_EQ(bytesOf(target), sameLength);
}

TEST_F(FrameLibraryTest, AFailedCopyKeepsTheEarlierFile)
{
    // An image small enough to stay in a write buffer whole.
    const BoothFrameStyle clean = *byId(QStringLiteral("clean_white"));
    const QString target = frames_.folder() + QStringLiteral("/clean_white-photo.png");
    ASSERT_TRUE(QDir().mkpath(frames_.folder()));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Its length differs from the asset's, so a copy is really attempted.
    file.write("an older image");
    file.close();
    {
        // The limit applies only inside this block and is lifted before the file is read back.
        lumivare::testing::FileSizeLimit full(64);
        EXPECT_THROW(testing::await(frames_.photoFramePath(clean)), FileSystemError);
    }
    EXPECT_EQ(bytesOf(target), "an older image");
}

TEST_F(FrameLibraryTest, MissingAssetAndUnwritableFolderFail)
{
    EXPECT_THROW(
        testing::await(frames_.materialize(QStringLiteral("assets/frames/none/x.png"), QStringLiteral("x.png"))),
        FileSystemError);
    // A plain file stands where the parent folder would have to be, so the folder can't be
    // created, whatever permissions the test runs with.
    QFile blocker(temp_.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const FrameLibrary blocked(temp_.filePath(QStringLiteral("file/builtin")));
    EXPECT_THROW(testing::await(blocked.photoFramePath(wedding_)), FileSystemError);
}

} // namespace
} // namespace lumivare
