// One worker's own state, driven directly on the test thread: the cache of its last 24
// analyses and the summary of a photo's faces.
#include "pool_files.h"
#include "standin_models.h"

#include "engine/pool/worker_state.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// Measures cache hits from outside: the factory keeps a plain pointer to the models it hands over,
// and their segmentation counter tells whether an analysis really ran.
class AnalysisCache : public ::testing::Test {
protected:
    AnalysisCache()
        : state([this] {
              auto made = std::make_unique<StandinModels>();
              // Only a borrowed pointer; ownership goes to the caller with the return value.
              models = made.get();
              return made;
          })
    {
    }

    // Runs analysisFor and tells whether the models ran for it.
    bool analysed(const QString &path)
    {
        // The pointer is null until the factory has run, so the first call starts from 0. A cached
        // answer leaves the counter alone and gives false.
        const int before = models ? models->segmentations : 0;
        EXPECT_TRUE(state.analysisFor(path).has_value());
        return models->segmentations > before;
    }

    PhotoFolder folder;
    // Declared before state, as members are initialised in this order: the factory given to state
    // writes here, and a later initialiser would reset the pointer to null.
    StandinModels *models = nullptr;
    WorkerState state;
};

// Photos 0 to 23 fill the cache. Reading 0 again leaves 1 as the oldest, so adding 24 pushes out 1
// and nothing else.
TEST_F(AnalysisCache, KeepsTheLast24PhotosInOrderOfUse)
{
    std::vector<QString> photos;
    for (int i = 0; i < 25; ++i)
        photos.push_back(folder.photo(QStringLiteral("p%1.jpg").arg(i), 64, 48));

    for (int i = 0; i < 24; ++i)
        ASSERT_TRUE(analysed(photos[i])) << i;
    EXPECT_FALSE(analysed(photos[0])); // touched: now the most recently used
    EXPECT_TRUE(analysed(photos[24])); // the 25th drops the least recently used, photo 1

    EXPECT_FALSE(analysed(photos[0]));
    EXPECT_FALSE(analysed(photos[2]));
    // Has to come last: analysing photo 1 again takes a place in the full cache and pushes out
    // another photo, by then number 3.
    EXPECT_TRUE(analysed(photos[1]));
}

TEST_F(AnalysisCache, ARewrittenFileIsAnalysedAgain)
{
    const QString photo = folder.photo(QStringLiteral("a.jpg"), 64, 48);
    ASSERT_TRUE(analysed(photo));
    ASSERT_FALSE(analysed(photo));

    QFile file(photo);
    // The file must be open for its time to be set, and ReadWrite opens it without emptying it.
    // The bytes stay the same, so the changed modification time alone must cause the new analysis.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(1'700'000'000'123), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_TRUE(analysed(photo));
    EXPECT_FALSE(analysed(photo));
}

TEST_F(AnalysisCache, AnErasedBaseImageHasItsOwnEntry)
{
    const QString photo = folder.photo(QStringLiteral("b.jpg"), 64, 48);
    ASSERT_TRUE(analysed(photo));
    // The folder has to exist first, since writing an image does not create it and photo() would
    // throw.
    ASSERT_TRUE(QDir().mkpath(folder.path(QStringLiteral(".zelkstudio/base"))));
    // The base image is found by the photo's full name with .png added. The photo itself is
    // untouched, so its own cache entry would still match if the base image were ignored.
    folder.photo(QStringLiteral(".zelkstudio/base/b.jpg.png"), 64, 48);
    EXPECT_TRUE(analysed(photo));
}

TEST(WorkerStateWithoutModels, HasNoAnalysesAndSummarisesEmpty)
{
    PhotoFolder folder;
    WorkerState state({});
    const QString photo = folder.photo(QStringLiteral("wide.jpg"), 300, 100);
    EXPECT_EQ(state.models(), nullptr);
    EXPECT_FALSE(state.analysisFor(photo).has_value());
    // A missing model is no error for this job: it answers with a default summary, although the
    // photo exists and can be read.
    EXPECT_EQ(std::get<AnalysisSummary>(state.handle(AnalyzeJob{photo})), AnalysisSummary{});
}

TEST(WorkerStateSummary, SortsFacesLeftToRightAndMeasuresThePeople)
{
    PhotoFolder folder;
    WorkerState state([] {
        auto models = std::make_unique<StandinModels>();
        // The right-hand face is placed first, so the expected order can only come from sorting by
        // x.
        models->detector.faces = {{0.6f, 0.2f, 0.2f, 0.3f}, {0.1f, 0.3f, 0.2f, 0.2f}};
        return models;
    });
    const QString photo = folder.photo(QStringLiteral("pair.jpg"), 400, 200);

    const auto summary = std::get<AnalysisSummary>(state.handle(AnalyzeJob{photo}));
    EXPECT_EQ(summary.faceCount, 2);
    ASSERT_EQ(summary.faces.size(), 2u);
    EXPECT_NEAR(summary.faces[0].x, 0.1, 1e-3);
    EXPECT_NEAR(summary.faces[1].x, 0.6, 1e-3);
    EXPECT_NEAR(summary.faces[1].h, 0.3, 1e-3);
    EXPECT_DOUBLE_EQ(summary.aspect, 2.0);
    EXPECT_NEAR(summary.personShare, 0.4, 1e-4); // hair, body skin, face skin and clothes at 0.1 each
}

} // namespace
