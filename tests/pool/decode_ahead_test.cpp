// Previews decoded ahead on lanes: the decodes are the worker's own, a decode no lane began is
// left to the worker, and thumbnails through the low-priority worker come out as rendered alone.
#include "pool_files.h"
#include "support/event_loop.h"

#include "base/errors.h"
#include "engine/pool/decode_ahead.h"
#include "engine/pool/engine_worker_pool.h"
#include "engine/render_io/editor_render.h"
#include "l10n/language.h"

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

TEST(DecodeAhead, ClaimsGiveTheDecodeTheWorkerWouldMake)
{
    PhotoFolder folder;
    const QString wide = folder.photo(QStringLiteral("wide.jpg"), 640, 360);
    const QString tall = folder.photo(QStringLiteral("tall.png"), 90, 200);
    struct Job {
        qint64 id;
        PreviewJob job;
    };
    const Job jobs[] = {{4, PreviewJob{wide, Adjustments{}, 100}},
                        {5, PreviewJob{tall, Adjustments{.exposure = 0.5}, 120}},
                        {6, PreviewJob{wide, Adjustments{.contrast = 0.1}, 330}}};
    // Two lanes for three jobs, so a job may still be waiting when it is claimed.
    DecodeAhead ahead(2);
    for (const Job &j : jobs)
        ahead.offer(j.id, j.job);
    for (const Job &j : jobs) {
        SCOPED_TRACE(j.id);
        // Whether the adjustments show decides how the photo is decoded, so the expected picture
        // has to be made with the same flag as the worker's.
        const bool edited = EditorRender::showsEdits(j.job.adjustments, nullptr);
        const cv::Mat expected = EditorRender::decodeForPreview(j.job.path, j.job.longSide, edited);
        // Whether a lane had begun the job depends on timing, so both outcomes are accepted; only
        // a picture that was handed over is compared.
        const std::optional<cv::Mat> claimed = ahead.claim(j.id);
        if (!claimed) // no lane had begun it: the worker decodes it itself
            continue;
        // The sizes must agree before cv::norm(), which throws on a mismatch. A largest difference
        // of 0 means that every channel of every pixel is equal.
        ASSERT_EQ(claimed->size(), expected.size());
        EXPECT_EQ(cv::norm(*claimed, expected, cv::NORM_INF), 0.0);
    }
    EXPECT_FALSE(ahead.claim(7)); // never offered
    // Holds whichever way the first claim went: a claim uses up its id even when it gave no
    // picture.
    EXPECT_FALSE(ahead.claim(4)); // claimed once already
}

TEST(DecodeAhead, WithoutALaneEveryDecodeIsLeftToTheWorkerAndUnclaimedOnesAreDropped)
{
    // Declared before the DecodeAhead objects, so the photo is removed only after their lanes have
    // ended.
    PhotoFolder folder;
    const QString photo = folder.photo(QStringLiteral("p.jpg"), 64, 48);
    {
        DecodeAhead none(0);
        none.offer(1, PreviewJob{photo, Adjustments{}, 32});
        EXPECT_FALSE(none.claim(1));
    }
    // Lanes that still hold decodes nobody claims end cleanly.
    DecodeAhead busy(3);
    // Twelve decodes on three lanes, so some are probably still waiting when the destructor runs
    // at the end of the test. The check is that it returns.
    for (qint64 id = 0; id < 12; ++id)
        busy.offer(id, PreviewJob{photo, Adjustments{}, 40});
}

TEST(DecodeAhead, ThumbnailsThroughThePoolAreThePreviewsRenderedAlone)
{
    // The error message compared below is a translated text, so the language is fixed to English.
    l10n::Language::instance().set(l10n::AppLanguage::en);
    PhotoFolder folder;
    const QString photo = folder.photo(QStringLiteral("photo.jpg"), 800, 600);
    const QString missing = folder.path(QStringLiteral("missing.jpg"));
    std::unique_ptr<EngineWorkerPool> pool = await(EngineWorkerPool::create({}));
    const Adjustments looks[] = {{}, {.exposure = 0.4}, {.saturation = -0.5}, {.contrast = 0.3, .rotation = 1}};
    // All jobs are sent before the first is awaited, so they queue up together, with the failing
    // one behind the four good ones.
    std::vector<QCoro::Task<QByteArray>> sent;
    for (const Adjustments &look : looks)
        sent.push_back(pool->run(PreviewJob{photo, look, 200}, true));
    auto failing = pool->run(PreviewJob{missing, Adjustments{}, 200}, true);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(i);
        // The encoded bytes are compared, not just the pixels, so the pool has to use the same
        // encoding as a direct render. sent and looks share their order, hence the common index.
        EXPECT_EQ(await(std::move(sent[i])), EditorRender::renderPreview(photo, looks[i], 200));
    }
    // The failure crosses from the worker to the caller and is thrown again by the await, after
    // the earlier jobs have finished unharmed.
    try {
        await(std::move(failing));
        FAIL() << "a missing photo was rendered";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unsupported or unreadable image"));
    }
    l10n::Language::instance().resetForTesting();
}

} // namespace
