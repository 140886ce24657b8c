// Installing the model files from the app's assets into the models folder.

#include "vision/model_store.h"

#include "support/event_loop.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivare;

namespace {

// Each test gets its own temporary root with an empty assets folder. The models folder is not made
// here, so a test that writes into it before install must create it first.
class ModelStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir().mkpath(assets()));
    }
    QString assets() const { return root_.path() + "/assets/models"; }
    QString models() const { return root_.path() + "/support/Lumivare/models"; }

    // The file is closed, and so flushed, when it goes out of scope, before install reads it. A
    // failed ASSERT leaves only this helper, not the calling test.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // The placeholder makes a file that cannot be opened differ from an empty one in the
        // comparisons below.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir root_;
};

TEST_F(ModelStoreTest, CopiesTheAssetsThatArePresentAndLeavesTheRest)
{
    write(assets() + "/yunet.onnx", "face network");
    write(assets() + "/migan_512.onnx", QByteArray(3 << 20, 'm')); // more than one copy chunk
    lumivare::testing::LogCapture capture;
    const std::optional<QString> folder = ModelStore::install(assets(), models());
    // An empty optional never equals a string, so this also fails when install gives no result.
    ASSERT_EQ(folder, models());
    EXPECT_EQ(read(models() + "/yunet.onnx"), "face network");
    EXPECT_EQ(read(models() + "/migan_512.onnx"), QByteArray(3 << 20, 'm'));
    EXPECT_FALSE(QFileInfo::exists(models() + "/selfie_multiclass.onnx"));
    EXPECT_EQ(ModelStore::missingFiles(models()), QStringList{"selfie_multiclass.onnx"});
    const QStringList log = capture.warnings();
    // The warning has to carry the full path in the models folder, not the bare name or the
    // asset's path.
    EXPECT_EQ(log.filter(models() + "/selfie_multiclass.onnx").size(), 1) << log.join("\n").toStdString();
    EXPECT_EQ(log.filter(".onnx").size(), 1) << "only the missing file is reported";
    // One line names what is off for this start.
    const QStringList off = log.filter("vision features off");
    ASSERT_EQ(off.size(), 1) << log.join("\n").toStdString();
    // Only the segmenter's file is absent, so person segmentation is the one feature named.
    EXPECT_TRUE(off.front().contains("person segmentation"));
    EXPECT_FALSE(off.front().contains("face detection"));
    EXPECT_FALSE(off.front().contains("eraser"));
    // entryList sorts by name, so migan comes before yunet here although fileNames starts with
    // yunet.
    EXPECT_EQ(QDir(models()).entryList(QDir::Files), (QStringList{"migan_512.onnx", "yunet.onnx"}))
        << "no temporary file is left behind";
}

// Length decides, not content: "new face" and "old face" are both 8 bytes, so the installed file
// stays, while "old" has 3 bytes against 13 for "new segmenter".
TEST_F(ModelStoreTest, KeepsAFileOfTheAssetsLengthAndReplacesOneOfAnotherLength)
{
    ASSERT_TRUE(QDir().mkpath(models()));
    write(assets() + "/yunet.onnx", "new face");
    write(assets() + "/selfie_multiclass.onnx", "new segmenter");
    write(models() + "/yunet.onnx", "old face");              // same length: kept, although it differs
    write(models() + "/selfie_multiclass.onnx", "old");       // other length: replaced
    write(models() + "/migan_512.onnx", "installed by hand"); // no asset: kept

    ASSERT_EQ(ModelStore::install(assets(), models()), models());
    EXPECT_EQ(read(models() + "/yunet.onnx"), "old face");
    EXPECT_EQ(read(models() + "/selfie_multiclass.onnx"), "new segmenter");
    EXPECT_EQ(read(models() + "/migan_512.onnx"), "installed by hand");
    // A file put there by hand counts as present although no asset supplies it.
    EXPECT_TRUE(ModelStore::missingFiles(models()).isEmpty());
}

TEST_F(ModelStoreTest, WithoutAssetsTheFolderIsStillMadeAndAnswered)
{
    // A null assets path is no failure, and the parents of the models folder do not exist yet, so
    // install has to make the whole path.
    EXPECT_EQ(ModelStore::install(QString(), models()), models());
    EXPECT_TRUE(QFileInfo(models()).isDir());
    EXPECT_EQ(ModelStore::missingFiles(models()), ModelStore::fileNames());
}

TEST_F(ModelStoreTest, AFolderThatCannotBeMadeOrWrittenGivesNoResult)
{
    // A file where the folder should be: every feature is off.
    write(root_.path() + "/blocked", "x");
    write(assets() + "/yunet.onnx", "face network");
    lumivare::testing::LogCapture capture;
    EXPECT_FALSE(ModelStore::install(assets(), root_.path() + "/blocked/models").has_value());
    const QStringList off = capture.warnings().filter("vision features off");
    ASSERT_EQ(off.size(), 1) << capture.warnings().join("\n").toStdString();
    // The yunet asset exists, yet face detection is off too, since there is no folder to install
    // it into.
    EXPECT_TRUE(off.front().contains("face detection") && off.front().contains("person segmentation") &&
                off.front().contains("the object eraser") && off.front().contains("no models folder"));

    // A model name taken by a folder: the copy fails, the earlier files stay.
    write(assets() + "/selfie_multiclass.onnx", "segmenter");
    // The last check relies on yunet being handled before the segmenter, as in the order of
    // fileNames: it is already in place when the copy fails, and it is not rolled back.
    ASSERT_TRUE(QDir().mkpath(models() + "/selfie_multiclass.onnx"));
    EXPECT_FALSE(ModelStore::install(assets(), models()).has_value());
    EXPECT_EQ(read(models() + "/yunet.onnx"), "face network");
}

TEST_F(ModelStoreTest, PrepareAnswersTheInstalledFolder)
{
    write(assets() + "/yunet.onnx", "face network");
    const std::optional<QString> folder = lumivare::testing::await(ModelStore::prepare(assets(), models()));
    ASSERT_EQ(folder, models());
    EXPECT_EQ(read(models() + "/yunet.onnx"), "face network");
}

TEST(ModelStoreNames, TheFilesAndTheDevelopmentAssetsFolder)
{
    // List equality also compares the order.
    EXPECT_EQ(ModelStore::fileNames(), (QStringList{"yunet.onnx", "selfie_multiclass.onnx", "migan_512.onnx"}));
    // A development build finds the source tree's assets/models.
    EXPECT_EQ(ModelStore::defaultAssetsFolder(),
              QDir::cleanPath(qEnvironmentVariable("LUMIVARE_SOURCE_DIR") + "/assets/models"));
    // Only the end is compared, because the path before it depends on the platform and the user.
    EXPECT_TRUE(ModelStore::defaultModelsFolder().endsWith("/Lumivare/models"));
}

} // namespace
