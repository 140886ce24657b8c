// Where a photo's pixels and derived files are: the erased base image and the liquify sidecar.
#include "engine/render/editor_engine.h"

#include "base/errors.h"
#include "engine/pixels/cv_io.h"
#include "l10n/tr.h"
#include "render/render_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumivare {
namespace {

TEST(RenderDerivedFiles, PathsSitInTheHiddenFolderBesideThePhoto)
{
    // The suffix is added to the full file name, so photos that differ only in their extension do
    // not share a derived file. A relative photo path gives a relative result.
    EXPECT_EQ(EditorEngine::basePathFor("/photos/IMG_0001.JPG"), "/photos/.zelkstudio/base/IMG_0001.JPG.png");
    EXPECT_EQ(EditorEngine::liquifyPathFor("/photos/IMG_0001.JPG"), "/photos/.zelkstudio/liquify/IMG_0001.JPG.bin");
    EXPECT_EQ(EditorEngine::basePathFor("a.jpg"), ".zelkstudio/base/a.jpg.png");
}

class RenderSources : public ::testing::Test {
protected:
    // Only names the path; each test puts there what it needs, or nothing.
    QString photoPath() const { return folder_.filePath(QStringLiteral("a.jpg")); }

    void writePng(const QString &path, const cv::Mat &image)
    {
        // Takes the path of the file and creates the folder around it, which has to be there
        // before the image is written.
        EditorEngine::createSidecarDir(path);
        ASSERT_TRUE(cv_io::writeImage(path.toStdString(), image));
    }

    QTemporaryDir folder_;
};

TEST_F(RenderSources, TheErasedBaseReplacesThePhotoWhileItExists)
{
    const cv::Mat camera(3, 4, CV_8UC3, cv::Scalar(10, 20, 30));
    const cv::Mat erased(3, 4, CV_8UC3, cv::Scalar(90, 80, 70));
    // PNG is lossless, so the pixels can be compared exactly. With the .jpg name put on
    // afterwards, the read succeeds only if it goes by the content and not by the extension.
    ASSERT_TRUE(cv_io::writeImage(folder_.filePath(QStringLiteral("a.png")).toStdString(), camera));
    ASSERT_TRUE(QFile::rename(folder_.filePath(QStringLiteral("a.png")), photoPath())); // PNG bytes, .jpg name
    EXPECT_EQ(EditorEngine::sourceFor(photoPath()), photoPath());
    EXPECT_TRUE(samePixels(EditorEngine::read(photoPath(), cv::IMREAD_COLOR), camera));

    const QString base = folder_.filePath(QStringLiteral(".zelkstudio/base/a.jpg.png"));
    writePng(base, erased);
    // Nobody tells the engine about the new file: the answer follows what is on disk at each call.
    // A remembered answer would fail here or after the removal below.
    EXPECT_EQ(EditorEngine::sourceFor(photoPath()), base);
    EXPECT_TRUE(samePixels(EditorEngine::read(photoPath(), cv::IMREAD_COLOR), erased));

    ASSERT_TRUE(QFile::remove(base));
    EXPECT_EQ(EditorEngine::sourceFor(photoPath()), photoPath());
}

TEST_F(RenderSources, UnreadableImagesFailWithTheUserText)
{
    QFile garbage(photoPath());
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not an image");
    garbage.close();
    // A file that is no image and a file that does not exist must give the same text.
    for (const QString &path : {photoPath(), folder_.filePath(QStringLiteral("missing.jpg"))}) {
        SCOPED_TRACE(path.toStdString());
        try {
            EditorEngine::read(path, cv::IMREAD_REDUCED_COLOR_2);
            // Reached only when read() returns normally. An exception of another type leaves the
            // test and is reported by the framework.
            ADD_FAILURE() << "no error";
        } catch (const Error &error) {
            EXPECT_EQ(error.message(), l10n::tr("Unsupported or unreadable image"));
        }
    }
}

TEST_F(RenderSources, SidecarFolderIsCreatedWithItsParents)
{
    const QString sidecar = EditorEngine::liquifyPathFor(photoPath());
    EditorEngine::createSidecarDir(sidecar);
    EXPECT_TRUE(QDir(folder_.filePath(QStringLiteral(".zelkstudio/liquify"))).exists());
    EXPECT_NO_THROW(EditorEngine::createSidecarDir(sidecar)); // already there
    // Only the folder is made; the sidecar file itself is left to whoever writes it.
    EXPECT_FALSE(QFile::exists(sidecar));

    // A plain file stands where a folder would be needed, so creating the folder "file/deeper"
    // cannot succeed.
    QFile blocker(folder_.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(EditorEngine::createSidecarDir(blocker.fileName() + QStringLiteral("/deeper/x.bin")), FileSystemError);
}

} // namespace
} // namespace lumivare
