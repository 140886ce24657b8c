// Exports: the output size, the trace, the pixel budget of retouched exports, the overlay and
// the never-overwrite rule.
#include "render_io_files.h"

#include "base/errors.h"
#include "engine/render_io/editor_render.h"
#include "engine/render_io/export_trace.h"
#include "l10n/tr.h"

#include <QFile>

#include <opencv2/imgcodecs.hpp>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// Builds trace lines as the export writes them, each ending in the free-memory note, where the
// question mark stands for an unknown amount. The names are read as UTF-8 because some contain a
// multiplication sign.
QStringList traced(std::initializer_list<const char *> stages)
{
    QStringList lines;
    for (const char *stage : stages)
        lines << QString::fromUtf8(stage) + QStringLiteral(" · free ?");
    return lines;
}

// Fails on every call, to show that a broken overlay costs the export its watermark but not its
// file.
class ThrowingOverlay final : public Watermark {
public:
    void apply(cv::Mat &) const override { throw std::runtime_error("no watermark today"); }
};

// A limit on the longer side, with 0 for no limit, and the size the written file must have.
struct SideCase {
    int maxSide;
    cv::Size output;
};

class ExportSize : public ::testing::TestWithParam<SideCase> {};

TEST_P(ExportSize, FollowsTheMaximumSideAndTracesEachStage)
{
    RenderFolder folder;
    const QString photo = folder.photo(QStringLiteral("p.jpg"), 1200, 800);
    const QString out = folder.path(QStringLiteral("out.jpg"));
    const ThrowingOverlay overlay;
    EditorRender::exportFile(photo, Adjustments{.exposure = 0.2}, out, GetParam().maxSide,
                             folder.path(QStringLiteral("trace.txt")), &overlay);

    EXPECT_EQ(fileSize(out), GetParam().output); // written although the overlay failed
    // The size in the read line is already the output size, so the trace also shows that the
    // reduction happens no later than the reading.
    const QString read = QStringLiteral("read %1×%2").arg(GetParam().output.width).arg(GetParam().output.height);
    EXPECT_EQ(folder.lines(QStringLiteral("trace.txt")),
              traced({read.toUtf8().constData(), "geometry", "tone and colour", "finish", "watermark", "written"}));
}

// The source is 1200 x 800: 600 halves it, 900 takes three quarters, and 3000 leaves it as it is,
// since an export is never enlarged.
INSTANTIATE_TEST_SUITE_P(Sides, ExportSize,
                         ::testing::Values(SideCase{0, {1200, 800}}, SideCase{600, {600, 400}},
                                           SideCase{900, {900, 600}}, SideCase{3000, {1200, 800}}));

TEST(ExportFile, NeverOverwritesAnExistingFile)
{
    RenderFolder folder;
    const QString photo = folder.photo(QStringLiteral("p.jpg"), 300, 200);
    const QString out = folder.path(QStringLiteral("out.jpg"));
    QFile existing(out);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    // Closed before the export so that the text is really on disk. The same object is opened again
    // later to read it back.
    existing.close();

    try {
        EditorRender::exportFile(photo, Adjustments{}, out, 0, folder.path(QStringLiteral("trace.txt")));
        FAIL() << "the export replaced a file";
    } catch (const FileSystemError &error) {
        // The message names only the file, not its folder, and carries the system's own text for
        // an existing file.
        EXPECT_EQ(error.message(),
                  l10n::tr("Could not write {name}: {error}",
                           {{"name", "out.jpg"}, {"error", QString::fromLocal8Bit(std::strerror(EEXIST))}}));
    }
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("keep me"));
    // The line appears although nothing was replaced, so it marks that the export reached the
    // write, not that the write succeeded.
    EXPECT_EQ(folder.lines(QStringLiteral("trace.txt")).back(), QStringLiteral("written · free ?"));
}

TEST(ExportFile, AnAiEditWithoutAnAnalysisKeepsItsSize)
{
    RenderFolder folder;
    const QString photo = folder.photo(QStringLiteral("p.jpg"), 400, 300);
    const QString out = folder.path(QStringLiteral("out.jpg"));
    // The provider answers with no analysis. The retouch is then skipped with a line in the trace,
    // and the rest of the export runs as usual.
    EditorRender::exportFile(photo, Adjustments{.skinSmooth = 0.5}, out, 0, folder.path(QStringLiteral("t.txt")),
                             nullptr, [](const QString &, const cv::Mat &) { return std::nullopt; });
    EXPECT_EQ(fileSize(out), cv::Size(400, 300));
    EXPECT_EQ(folder.lines(QStringLiteral("t.txt")),
              traced({"read 400×300", "ai analysis", "skipped the portrait retouch (no vision models)", "geometry",
                      "tone and colour", "finish", "watermark", "written"}));
}

TEST(ExportFile, TracesTheEditsThatAPartialAnalysisCannotServe)
{
    RenderFolder folder;
    const QString photo = folder.photo(QStringLiteral("p.jpg"), 400, 300);
    // Needs both halves of an analysis: skinSmooth and bgBlur depend on the planes, eyeBrighten on
    // the faces. Each half alone must name exactly the edits it cannot serve.
    const Adjustments edit{.skinSmooth = 0.5, .eyeBrighten = 0.4, .bgBlur = 0.3};
    const struct {
        const char *name;
        PhotoAnalysis analysis;
        const char *skipped; // none: nothing skipped
    } cases[] = {
        {"faces only", PhotoAnalysis::withoutPlanes(portraitAnalysis().faces()),
         "skipped skinSmooth, bgBlur (no segmentation model)"},
        {"planes only", PhotoAnalysis::withoutFaces(portraitAnalysis().planes()),
         "skipped eyeBrighten (no face detection model)"},
        {"both", portraitAnalysis(), nullptr},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EditorRender::exportFile(photo, edit, folder.path(name + ".jpg"), 0, folder.path(name + ".txt"), nullptr,
                                 [&](const QString &, const cv::Mat &) { return c.analysis; });
        QStringList expected = traced({"read 400×300", "ai analysis"});
        // The skipped line comes between the analysis and the retouch. The retouch itself is
        // traced in all three cases, since at least one edit can still be served.
        if (c.skipped)
            expected << traced({c.skipped});
        expected << traced({"ai retouch", "geometry", "tone and colour", "finish", "watermark", "written"});
        EXPECT_EQ(folder.lines(name + ".txt"), expected) << c.name;
    }
}

TEST(ExportFile, AOnePixelWidePhotoExportsAtAnyMaximumSide)
{
    RenderFolder folder;
    // Sizes where any rounding down of the short side would give zero. They are all below the
    // limits tried here, so each must come out unchanged.
    for (const cv::Size size : {cv::Size(1, 1), cv::Size(1, 50), cv::Size(50, 1)}) {
        const QString photo = folder.path(QStringLiteral("thin-%1x%2.png").arg(size.width).arg(size.height));
        ASSERT_TRUE(cv::imwrite(photo.toStdString(), cv::Mat(size, CV_8UC3, cv::Scalar(30, 90, 200))));
        for (const int maxSide : {0, 600, 3000}) {
            // The limit is part of the name because an export refuses to write over a file, and
            // each photo is exported three times.
            const QString out =
                folder.path(QStringLiteral("out-%1x%2-%3.jpg").arg(size.width).arg(size.height).arg(maxSide));
            EditorRender::exportFile(photo, Adjustments{.exposure = 0.2}, out, maxSide);
            EXPECT_EQ(fileSize(out), size) << maxSide;
        }
    }
}

// 4400 x 3000 is 13.2 megapixels, above the 12-megapixel budget of the retouch.
class LargeRetouchedExport : public ::testing::Test {
protected:
    // Writes the trace next to the image, under the same name with .txt added. Without an analysis
    // the provider is empty, which gives the same export minus the retouch, as a baseline to
    // compare with.
    void exportWith(const Adjustments &edit, const QString &name, bool withAnalysis = true)
    {
        const AnalysisProvider ai = [](const QString &, const cv::Mat &) { return portraitAnalysis(); };
        EditorRender::exportFile(photo, edit, folder.path(name), 0, folder.path(name + QStringLiteral(".txt")), nullptr,
                                 withAnalysis ? ai : AnalysisProvider{});
    }

    // Must stay above the photo: members are initialised in the order they are declared, and the
    // photo is created inside this folder.
    RenderFolder folder;
    const QString photo = folder.photo(QStringLiteral("big.jpg"), 4400, 3000, 24);
};

TEST_F(LargeRetouchedExport, AFaceShapeEditShrinksTheWholeExportToTheBudget)
{
    exportWith(Adjustments{.faceSlim = 0.2}, QStringLiteral("slim.jpg"));
    // Both sides shrink by the square root of 12 / 13.2, about 0.9535: 4400 becomes 4195 and 3000
    // becomes 2860. That is 11,997,700 pixels, just within the budget.
    EXPECT_EQ(fileSize(folder.path(QStringLiteral("slim.jpg"))), cv::Size(4195, 2860));
    // The analysis is traced before the shrinking, and the retouch and everything after it follow
    // at the smaller size.
    EXPECT_EQ(folder.lines(QStringLiteral("slim.jpg.txt")),
              traced({"read 4400×3000", "ai analysis", "shrunk to 4195×2860 (face shape edits)", "ai retouch",
                      "geometry", "tone and colour", "finish", "watermark", "written"}));
}

TEST_F(LargeRetouchedExport, OtherRetouchIsMadeOnASmallerCopyAndAddedToTheFullImage)
{
    exportWith(Adjustments{.skinSmooth = 1.0}, QStringLiteral("smooth.jpg"));
    // Same edit without an analysis, so the retouch is the only difference between the two files.
    exportWith(Adjustments{.skinSmooth = 1.0}, QStringLiteral("plain.jpg"), false);

    // The copy is about 12 million pixels at 3 bytes each, some 36,000,000 bytes, which is 34
    // whole mebibytes. No shrinking is traced, and the output keeps its 4400 x 3000.
    EXPECT_EQ(folder.lines(QStringLiteral("smooth.jpg.txt")),
              traced({"read 4400×3000", "ai analysis", "ai retouch (via 34 MB copy)", "geometry", "tone and colour",
                      "finish", "watermark", "written"}));
    const cv::Mat smooth = cv::imread(folder.path(QStringLiteral("smooth.jpg")).toStdString());
    const cv::Mat plain = cv::imread(folder.path(QStringLiteral("plain.jpg")).toStdString());
    ASSERT_EQ(smooth.size(), cv::Size(4400, 3000));
    // The face (the middle of the photo) changed; the corners, outside the person, did not.
    const cv::Rect face(1760, 900, 880, 900), corner(0, 0, 400, 300);
    // The sum of all channel differences divided by the pixel count, so a soft change spread over
    // the face is enough to pass.
    EXPECT_GT(cv::norm(smooth(face), plain(face), cv::NORM_L1) / face.area(), 0.05);
    // The largest single difference, with a little room for rounding and JPEG loss.
    EXPECT_LT(cv::norm(smooth(corner), plain(corner), cv::NORM_INF), 4);
}

TEST(ExportTraceText, CountsWholeMebibytes)
{
    // 36,000,000 / 1,048,576 is 34.3 and the fraction is dropped. One byte short of a mebibyte
    // therefore counts as 0.
    EXPECT_EQ(ExportTrace::mb(36'000'000), QStringLiteral("34 MB"));
    EXPECT_EQ(ExportTrace::mb(1'048'575), QStringLiteral("0 MB"));
    // An amount that is not known becomes a question mark, the same one the expected trace lines
    // end in.
    EXPECT_EQ(ExportTrace::mb(std::nullopt), QStringLiteral("?"));
}

} // namespace
