#include "engine/render_io/editor_render.h"

#include "base/errors.h"
#include "engine/render/editor_engine.h"
#include "engine/render_io/render_sizes.h"
#include "vision/airetouch/portrait_hook.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

namespace lumivare {

int EditorRender::previewReadFlags(int longSide)
{
    return longSide > 600 ? cv::IMREAD_REDUCED_COLOR_2 : cv::IMREAD_REDUCED_COLOR_8;
}

cv::Mat EditorRender::decodeForPreview(const QString &path, int longSide, bool edited)
{
    EditorEngine::refuseTooLarge(path);
    if (ReducedDecode reduced = reducedJpegDecode(path, longSide, edited); !reduced.image.empty()) {
        // The size a full decode shrunk to the request would have: the reduced decode rounds
        // its sides up, which must not shift the preview's aspect.
        const int photoSide = std::max(reduced.photo.width, reduced.photo.height);
        const cv::Size target = longSide >= photoSide
                                    ? reduced.photo
                                    : render_sizes::scaled(reduced.photo, static_cast<double>(longSide) / photoSide);
        if (reduced.image.size() == target)
            return std::move(reduced.image);
        cv::Mat shrunk;
        cv::resize(reduced.image, shrunk, target, 0, 0, cv::INTER_AREA);
        return shrunk;
    }
    cv::Mat image = EditorEngine::read(path, previewReadFlags(longSide));
    if (render_sizes::longSide(image) < longSide) {
        image.release();
        image = EditorEngine::read(path, cv::IMREAD_COLOR);
    }
    return render_sizes::shrinkToLongSide(std::move(image), longSide);
}

bool EditorRender::showsEdits(const Adjustments &adjustments, const LiquifyField *liquify)
{
    return liquify || !(adjustments == Adjustments{});
}

cv::Mat EditorRender::renderEdited(const QString &path, const Adjustments &adjustments, int longSide,
                                   const AnalysisProvider &ai, const LiquifyField *liquify, cv::Mat decoded)
{
    cv::Mat image =
        decoded.empty() ? decodeForPreview(path, longSide, showsEdits(adjustments, liquify)) : std::move(decoded);

    std::optional<PhotoAnalysis> analysis;
    if (adjustments.hasAi() && ai)
        analysis = ai(path, image);

    std::optional<LiquifyField> saved;
    if (!liquify && adjustments.liquify)
        saved = LiquifyField::load(EditorEngine::liquifyPathFor(path));

    RenderOptions options;
    options.liquify = liquify ? liquify : (saved ? &*saved : nullptr);
    options.portrait = portraitSteps();
    return EditorEngine::apply(std::move(image), adjustments, analysis ? &*analysis : nullptr, options);
}

QByteArray EditorRender::renderPreview(const QString &path, const Adjustments &adjustments, int longSide,
                                       const LiquifyField *liquify, const AnalysisProvider &ai, cv::Mat decoded)
{
    cv::Mat image = renderEdited(path, adjustments, longSide, ai, liquify, std::move(decoded));
    std::vector<uchar> bytes;
    bool encoded = false;
    try {
        encoded = cv::imencode(".jpg", image, bytes, {cv::IMWRITE_JPEG_QUALITY, longSide < 2000 ? 88 : 95});
    } catch (const cv::Exception &) {
        encoded = false;
    }
    image.release();
    if (!encoded)
        throw Error(QStringLiteral("Could not encode preview"));
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

} // namespace lumivare
