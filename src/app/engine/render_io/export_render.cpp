#include "engine/render_io/editor_render.h"

#include "base/errors.h"
#include "engine/pixels/cv_io.h"
#include "engine/pixels/export_log.h"
#include "engine/pixels/row_bands.h"
#include "engine/render/editor_engine.h"
#include "engine/render_io/export_trace.h"
#include "engine/render_io/render_sizes.h"
#include "l10n/tr.h"
#include "vision/airetouch/ai_retouch.h"
#include "vision/airetouch/portrait_hook.h"

#include <QDebug>
#include <QFileInfo>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <exception>

namespace lumivare {

namespace {

QString sizeText(const cv::Mat &image)
{
    return QString::number(image.cols) + QStringLiteral("×") + QString::number(image.rows);
}

double pixels(const cv::Mat &image)
{
    return static_cast<double>(image.cols) * image.rows;
}

// The whole image shrunk to at most `budget` pixels (nothing happens within the budget).
void shrinkTo(cv::Mat &image, double budget, const QString &reason, const ExportTrace &trace)
{
    const double s = std::sqrt(budget / pixels(image));
    if (s >= 1)
        return;
    cv::Mat smaller;
    cv::resize(image, smaller, render_sizes::scaled(image.size(), s), 0, 0, cv::INTER_AREA);
    image = std::move(smaller);
    trace.line(QStringLiteral("shrunk to ") + sizeText(image) + QStringLiteral(" (") + reason + QLatin1Char(')'));
}

// What the portrait retouch leaves out for lack of a network, and which network it lacks.
void traceUnserved(const Adjustments &adjustments, const std::optional<PhotoAnalysis> &analysis,
                   const ExportTrace &trace)
{
    if (!analysis) {
        trace.line(QStringLiteral("skipped the portrait retouch (no vision models)"));
        return;
    }
    const UnservedEdits unserved = AiRetouch::unserved(adjustments, *analysis);
    if (!unserved.withoutPlanes.isEmpty())
        trace.line(QStringLiteral("skipped %1 (no segmentation model)").arg(unserved.withoutPlanes.join(", ")));
    if (!unserved.withoutFaces.isEmpty())
        trace.line(QStringLiteral("skipped %1 (no face detection model)").arg(unserved.withoutFaces.join(", ")));
}

} // namespace

bool EditorRender::movesPixels(const Adjustments &a)
{
    return a.faceSlim > 0 || a.eyeEnlarge > 0 || a.noseSlim > 0 || a.cheekPlump > 0 || a.smile > 0 || a.doubleChin > 0;
}

cv::Mat EditorRender::readAtMost(const QString &path, int maxSide)
{
    if (maxSide <= 0)
        return EditorEngine::read(path, cv::IMREAD_COLOR);
    cv::Mat image = EditorEngine::read(path, cv::IMREAD_REDUCED_COLOR_2);
    if (render_sizes::longSide(image) < maxSide) {
        image.release();
        image = EditorEngine::read(path, cv::IMREAD_COLOR);
    }
    return render_sizes::shrinkToLongSide(std::move(image), maxSide);
}

cv::Mat EditorRender::retouchFromSmallerCopy(cv::Mat image, const Adjustments &adjustments,
                                             const PhotoAnalysis &analysis)
{
    const double s = std::sqrt(kRetouchPixelBudget / pixels(image));
    cv::Mat small;
    cv::resize(image, small, render_sizes::scaled(image.size(), s), 0, 0, cv::INTER_AREA);

    cv::Mat before, after;
    small.convertTo(before, CV_16SC3);
    {
        cv::Mat retouched = AiRetouch::apply(std::move(small), adjustments, analysis.only(adjustments.faceTargets));
        retouched.convertTo(after, CV_16SC3);
    }
    if (after.size() != before.size())
        return image;

    cv::Mat difference;
    {
        cv::Mat delta = after - before;
        before.release();
        after.release();
        cv::resize(delta, difference, image.size(), 0, 0, cv::INTER_LINEAR);
    }
    // Bands in parallel, each with its own 16-bit buffer.
    inParallelBands<cv::Mat>(image.rows, kBandRows, [&](const cv::Range &rows, cv::Mat &wide) {
        cv::Mat band = image.rowRange(rows); // a view: converting into it writes the image
        band.convertTo(wide, CV_16SC3);
        wide += difference.rowRange(rows);
        wide.convertTo(band, CV_8UC3); // saturating
    });
    return image;
}

void EditorRender::exportFile(const QString &path, const Adjustments &adjustments, const QString &outPath, int maxSide,
                              const std::optional<QString> &tracePath, const Watermark *overlay,
                              const AnalysisProvider &ai)
{
    const ExportTrace trace(tracePath);

    EditorEngine::requireWhole(path);
    cv::Mat image = readAtMost(path, maxSide);
    trace.line(QStringLiteral("read ") + sizeText(image));

    std::optional<PhotoAnalysis> analysis;
    if (adjustments.hasAi()) {
        if (ai)
            analysis = ai(path, image);
        trace.line(QStringLiteral("ai analysis"));
        traceUnserved(adjustments, analysis, trace);
    }

    if (analysis && pixels(image) > kRetouchPixelBudget) {
        if (movesPixels(adjustments)) {
            // The warps of the face-shape edits cannot be carried over as a difference: the
            // whole export is made at the budget instead.
            shrinkTo(image, kRetouchPixelBudget, QStringLiteral("face shape edits"), trace);
        } else {
            image = retouchFromSmallerCopy(std::move(image), adjustments, *analysis);
            trace.line(QStringLiteral("ai retouch (via ") + ExportTrace::mb(36'000'000) + QStringLiteral(" copy)"));
            analysis.reset();
        }
    }

    std::optional<LiquifyField> liquify;
    if (adjustments.liquify)
        liquify = LiquifyField::load(EditorEngine::liquifyPathFor(path));

    RenderOptions options;
    options.liquify = liquify ? &*liquify : nullptr;
    options.onStage = trace.writer();
    options.portrait = portraitSteps();
    image = EditorEngine::apply(std::move(image), adjustments, analysis ? &*analysis : nullptr, options);

    if (overlay) {
        try {
            overlay->apply(image);
        } catch (const std::exception &error) {
            qCDebug(lcExport).noquote() << "watermark skipped:" << error.what();
        }
    }
    trace.line(QStringLiteral("watermark"));

    std::string reason;
    const bool written = cv_io::writeImage(
        outPath.toStdString(), image,
        {cv::IMWRITE_JPEG_QUALITY, 100, cv_io::IMWRITE_JPEG_SAMPLING_FACTOR, cv_io::IMWRITE_JPEG_SAMPLING_FACTOR_444},
        cv_io::WriteMode::CreateNew, &reason);
    image.release();
    trace.line(QStringLiteral("written"));
    if (!written)
        throw FileSystemError(l10n::tr(QStringLiteral("Could not write {name}: {error}"),
                                       {{QStringLiteral("name"), QFileInfo(outPath).fileName()},
                                        {QStringLiteral("error"), QString::fromLocal8Bit(reason.c_str())}}));
}

} // namespace lumivare
