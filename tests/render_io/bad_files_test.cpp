// Photo files that cannot be rendered as they claim: a small file declaring a huge image, and a
// JPEG that stops short of its end.
#include "render_io_files.h"

#include "base/errors.h"
#include "engine/render_io/editor_render.h"
#include "l10n/tr.h"

#include <QFile>
#include <QFileInfo>

#include <opencv2/imgcodecs.hpp>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// A file that cannot be opened gives an empty array. Passed on to claimingSize, that ends in its
// failure message.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because the ASSERT macros need it. A failed one leaves only this helper, and the
// calling test goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The JPEG's frame header made to declare another size; the data stays that of the small image.
QByteArray claimingSize(QByteArray jpeg, int width, int height)
{
    // Starts after the two-byte start marker and walks from segment to segment. The bound keeps
    // the last byte patched below, at + 8, inside the data.
    for (qsizetype at = 2; at + 9 < jpeg.size();) {
        const auto marker = std::uint8_t(jpeg[at + 1]);
        if (marker == 0xc0) {
            // Height comes before width, each with the high byte first: 30000 is 0x7530, stored as
            // 0x75 and 0x30.
            jpeg[at + 5] = char(height >> 8), jpeg[at + 6] = char(height);
            jpeg[at + 7] = char(width >> 8), jpeg[at + 8] = char(width);
            return jpeg;
        }
        // The segment length counts its own two bytes but not the marker, hence the extra 2. The
        // casts stop a signed char of 0x80 or more from turning negative.
        at += 2 + (std::uint8_t(jpeg[at + 2]) << 8 | std::uint8_t(jpeg[at + 3]));
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// Turns the outcome into text, so a call that wrongly succeeds shows up as a readable mismatch.
// Other exception types pass through and fail the test.
template <typename Call>
QString errorOf(Call call)
{
    try {
        call();
    } catch (const Error &error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

TEST(BadPhotoFiles, AnImageDeclaringMoreThan250MegapixelsIsRefused)
{
    RenderFolder folder;
    const QString small = folder.photo(QStringLiteral("small.jpg"), 16, 16);
    const QString huge = folder.path(QStringLiteral("huge.jpg"));
    // Claims 900 megapixels over the data of a 16 x 16 photo.
    writeBytes(huge, claimingSize(readBytes(small), 30000, 30000));
    const QString out = folder.path(QStringLiteral("out.jpg"));

    const QString expected =
        l10n::tr(QStringLiteral("The image is too large ({w} x {h})"),
                 {{QStringLiteral("w"), QStringLiteral("30000")}, {QStringLiteral("h"), QStringLiteral("30000")}});
    EXPECT_EQ(errorOf([&] { EditorRender::exportFile(huge, Adjustments{}, out, 0); }), expected);
    EXPECT_EQ(errorOf([&] { EditorRender::renderPreview(huge, Adjustments{}, 360); }), expected);
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST(BadPhotoFiles, ADamagedJpegPreviewsButIsNotExported)
{
    RenderFolder folder;
    const QByteArray whole = readBytes(folder.photo(QStringLiteral("whole.jpg"), 320, 240, 40));
    const QString cut = folder.path(QStringLiteral("cut.jpg"));
    // Keeps the first 60 percent: enough to open the image, but the pixel data breaks off.
    writeBytes(cut, whole.left(whole.size() * 6 / 10));
    const QString out = folder.path(QStringLiteral("out.jpg"));

    EXPECT_FALSE(EditorRender::renderPreview(cut, Adjustments{}, 200).isEmpty()); // what could be read
    EXPECT_EQ(errorOf([&] { EditorRender::exportFile(cut, Adjustments{}, out, 0); }),
              l10n::tr(QStringLiteral("The file is damaged or incomplete: {name}"),
                       {{QStringLiteral("name"), QStringLiteral("cut.jpg")}}));
    EXPECT_FALSE(QFileInfo::exists(out));

    // The whole file exports as before.
    writeBytes(cut, whole);
    // The same output path can be used because the refused export left nothing there.
    EditorRender::exportFile(cut, Adjustments{}, out, 0);
    EXPECT_EQ(fileSize(out), cv::Size(320, 240));
}

} // namespace
