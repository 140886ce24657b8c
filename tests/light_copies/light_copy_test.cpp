// Light copies: their size, their names and where they live.
#include "support/event_loop.h"

#include "base/paths.h"
#include "engine/light_copies/light_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// Writes generated pictures into a temporary folder, lets LightCopy make reduced copies of them,
// and checks the size of the result and the failures. A failed copy gives nullopt and leaves no
// file behind. The other tests work on paths alone: stemOf cuts a file name down, nameFor puts the
// kind in front of the stem, and destFor places that name in the private cache. Sizes and stems
// run as parameterized cases, each with its source and its expected result.
QString writePhoto(const QTemporaryDir &folder, const QString &name, cv::Size size)
{
    // Twelve random colours are stretched smoothly to the wanted size. The fixed seed gives the
    // same picture on every run, and the values stay within 20 to 235 because the upper bound is
    // exclusive.
    cv::Mat small(3, 4, CV_8UC3), image;
    cv::RNG(9).fill(small, cv::RNG::UNIFORM, 20, 236);
    cv::resize(small, image, size, 0, 0, cv::INTER_LINEAR);
    const QString path = folder.filePath(name);
    EXPECT_TRUE(cv::imwrite(path.toStdString(), image));
    return path;
}

struct CopyCase {
    // Both sizes are width, then height.
    cv::Size source;
    cv::Size copy;
};

class LightCopySize : public ::testing::TestWithParam<CopyCase> {};

TEST_P(LightCopySize, IsAtMost1600PixelsAndNeverEnlarged)
{
    QTemporaryDir folder;
    const QString source = writePhoto(folder, QStringLiteral("shot.jpg"), GetParam().source);
    // Neither "copies" nor "inner" exists yet, so the folders have to be made along with the copy.
    const QString destination = folder.filePath(QStringLiteral("copies/inner/o_shot.jpg"));
    EXPECT_EQ(await(LightCopy::make(source, destination)), std::optional<QString>(destination));
    EXPECT_EQ(cv::imread(destination.toStdString()).size(), GetParam().copy);
}

// The longer side comes down to 1600 and the other follows: 2000 * 1600 / 3000 = 1066.7, rounded
// to 1067. A side of 1200 is already below the limit, so the last picture keeps its size.
INSTANTIATE_TEST_SUITE_P(Sources, LightCopySize,
                         ::testing::Values(CopyCase{{4000, 2000}, {1600, 800}},  // from the half-size read
                                           CopyCase{{3000, 2000}, {1600, 1067}}, // half is too small: full read
                                           CopyCase{{1200, 800}, {1200, 800}}));

TEST(LightCopy, AFileThatIsNoImageGivesNoCopy)
{
    QTemporaryDir folder;
    // The name promises a JPEG, so only the content can reveal that this is no image.
    const QString source = folder.filePath(QStringLiteral("notes.jpg"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    const QString destination = folder.filePath(QStringLiteral("o_notes.jpg"));
    EXPECT_EQ(await(LightCopy::make(source, destination)), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(destination));
}

TEST(LightCopy, ADamagedJpegGivesNoCopy)
{
    QTemporaryDir folder;
    const QString whole = writePhoto(folder, QStringLiteral("whole.jpg"), {400, 300});
    QFile in(whole);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The first half still begins like a real JPEG, and the loss shows only further in. A decoder
    // that fills up the missing rows would give a picture here, which must not become a copy.
    const QByteArray bytes = in.readAll();
    const QString source = folder.filePath(QStringLiteral("cut.jpg"));
    QFile out(source);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.left(bytes.size() / 2));
    // Closing writes out what is buffered, so the copy is made from the whole half and not from
    // less.
    out.close();
    const QString destination = folder.filePath(QStringLiteral("o_cut.jpg"));
    EXPECT_EQ(await(LightCopy::make(source, destination)), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(destination));
}

struct StemCase {
    const char *path;
    const char *stem;
};

class LightCopyStem : public ::testing::TestWithParam<StemCase> {};

TEST_P(LightCopyStem, DropsOneTrailingEditMarker)
{
    // The folder, the suffix, a trailing counter such as " (2)" and then one edit marker are
    // dropped, and the rest is put in lower case.
    EXPECT_EQ(LightCopy::stemOf(QString::fromUtf8(GetParam().path)), QString::fromUtf8(GetParam().stem));
}

// "edited-edited" loses only its last marker and becomes "edited"; dropping them repeatedly would
// leave nothing to name the copy by.
INSTANTIATE_TEST_SUITE_P(Names, LightCopyStem,
                         ::testing::Values(StemCase{"/s/IMG_0042-edited (2).jpg", "img_0042"},
                                           StemCase{"/s/img_0042.JPG", "img_0042"},
                                           StemCase{"/s/Party Edit.png", "party"},
                                           StemCase{"/s/party_EDITED.jpeg", "party"},
                                           StemCase{"/s/edited-edited.jpg", "edited"}));

TEST(LightCopy, NamesTheCopyByItsKindAndStem)
{
    // The flag picks the prefix, e_ for true and o_ for false. The copy ends in .jpg even when the
    // source is a PNG.
    EXPECT_EQ(LightCopy::nameFor(QStringLiteral("/s/Party Edit.png"), true), QStringLiteral("e_party.jpg"));
    EXPECT_EQ(LightCopy::nameFor(QStringLiteral("/s/party.jpg"), false), QStringLiteral("o_party.jpg"));
}

TEST(LightCopy, PhotosThatShareAStemStillGetCopiesOfTheirOwn)
{
    const QString jpeg = LightCopy::destFor(QStringLiteral("/shoot/Party.jpg"), false);
    const QString png = LightCopy::destFor(QStringLiteral("/shoot/party.png"), false);
    const QString other = LightCopy::destFor(QStringLiteral("/other/Party.jpg"), false);
    EXPECT_EQ(QFileInfo(jpeg).fileName(), QStringLiteral("o_party.jpg"));
    EXPECT_EQ(QFileInfo(png).fileName(), QStringLiteral("o_party.jpg"));
    // The file names are equal, so the difference must lie in the folder, which depends on the
    // full source path. Otherwise one photo's copy would overwrite the other's.
    EXPECT_NE(jpeg, png);
    EXPECT_NE(jpeg, other);
    EXPECT_EQ(LightCopy::destFor(QStringLiteral("/shoot/Party.jpg"), false), jpeg); // stable

    // In the user's own cache folder, which nobody else can read.
    const QFileInfo root(QFileInfo(QFileInfo(jpeg).absolutePath()).absolutePath());
    // Two levels up from the copy: first the folder of this one photo, then the root that the
    // copies share.
    EXPECT_EQ(root.absoluteFilePath(),
              QFileInfo(paths::privateCache(QStringLiteral("light-copies"))).absoluteFilePath());
    // On a folder the execute bit is the right to enter it, so both read and execute have to be
    // off for group and others.
    EXPECT_EQ(root.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions{});
}

} // namespace
