#include "engine/render_io/editor_render.h"

#include "base/errors.h"
#include "engine/render/editor_engine.h"
#include "engine/render_io/render_sizes.h"
#include "vision/airetouch/portrait_hook.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <vector>

namespace lumivare {

int EditorRender::previewReadFlags(int longSide)
{
    return longSide > 600 ? cv::IMREAD_REDUCED_COLOR_2 : cv::IMREAD_REDUCED_COLOR_8;
}

cv::Mat EditorRender::renderEdited(const QString &path, const Adjustments &adjustments, int longSide,
                                   const AnalysisProvider &ai, const LiquifyField *liquify)
{
    cv::Mat image = EditorEngine::read(path, previewReadFlags(longSide));
    if (render_sizes::longSide(image) < longSide) {
        image.release();
        image = EditorEngine::read(path, cv::IMREAD_COLOR);
    }
    image = render_sizes::shrinkToLongSide(std::move(image), longSide);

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
                                       const LiquifyField *liquify, const AnalysisProvider &ai)
{
    cv::Mat image = renderEdited(path, adjustments, longSide, ai, liquify);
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
