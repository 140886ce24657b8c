// Importing Lightroom presets and .cube files into user presets with new look files.
#include "presets/preset_store.h"

#include "engine/pixels/lut3d.h"
#include "store_fixture.h"
#include "support/event_loop.h"

namespace lumivare {
namespace {

using testing::await;

// Each setting here has its own fate: the temperature goes into the baked look, clarity, vignette
// and grain become adjustments, and texture has to come back as ignored. The embedded name differs
// from the file name, so the test can tell which one was used.
const char kWarmXmp[] = R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF><rdf:Description
 crs:Temperature="7500" crs:Tint="+8" crs:Texture="+15" crs:Clarity2012="+30"
 crs:PostCropVignetteAmount="-40" crs:GrainAmount="50" crs:Name="Warm Film"/></rdf:RDF></x:xmpmeta>)";
// There is no crs:Name here, so the preset must be named after its file. Texture occurs in both
// presets, which shows whether the report repeats it.
const char kTextureXmp[] = R"(<x:xmpmeta crs:Texture="-20" crs:LensProfileEnable="True"></x:xmpmeta>)";
// Size 2 needs 2 x 2 x 2 = 8 rows, with red changing fastest.
const char kCube[] = "TITLE \"two\"\nLUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";

Lut3d decodeFile(const QByteArray &bytes)
{
    return Lut3d::decode({reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())});
}

class ImportLightroomTest : public testing::StoreFixture {
protected:
    // Loading ends before a test calls countChanges, so the signal of the load is not in the
    // counts.
    void SetUp() override { await(store_.load(prefs())); }

    PresetStore store_{looksFolder()};
};

TEST_F(ImportLightroomTest, ImportsFileAfterFileAndReportsTheRest)
{
    writeFile(path("in/notes.txt"), "just some notes");
    writeFile(path("in/Warm.xmp"), kWarmXmp);
    writeFile(path("in/Two.CUBE"), kCube);
    // Promises eight rows and gives one, so it must fail as a whole.
    writeFile(path("in/broken.cube"), "LUT_3D_SIZE 2\n0 0 0\n");
    writeFile(path("in/Texture Only.xmp"), kTextureXmp);
    const auto changes = countChanges(store_);

    const LookImport report =
        await(store_.importLightroom({path("in/notes.txt"), path("in/Warm.xmp"), path("in/Two.CUBE"),
                                      path("in/broken.cube"), path("in/missing.xmp"), path("in/Texture Only.xmp")}));

    // Bare file names in the order they were passed. A missing file is one more entry here, not an
    // exception.
    EXPECT_EQ(report.failed, (QStringList{"notes.txt", "broken.cube", "missing.xmp"}));
    EXPECT_EQ(report.ignored, (QStringList{"Texture", "Lens corrections"}));
    ASSERT_EQ(report.looks.size(), 3);
    EXPECT_EQ(store_.userLooks(), report.looks);
    // One signal for the whole batch, not one for each preset.
    EXPECT_EQ(*changes, 1);

    // Ids count every file, failed ones too.
    const Preset &warm = report.looks[0];
    EXPECT_TRUE(warm.id().startsWith("mine-") && warm.id().endsWith("-1")) << warm.id().toStdString();
    EXPECT_TRUE(report.looks[1].id().endsWith("-2"));
    // Position in the argument list, from 0: Warm.xmp is 1, Two.CUBE is 2, and Texture Only.xmp is
    // 5 after two failures.
    EXPECT_TRUE(report.looks[2].id().endsWith("-5"));
    EXPECT_EQ(warm.storedName(), "Warm Film");
    EXPECT_EQ(report.looks[1].storedName(), "Two");
    EXPECT_EQ(report.looks[2].storedName(), "Texture Only");

    const QString warmLook = looksFolder() + "/" + warm.id() + ".qxlut";
    // Clarity +30 becomes 0.3 and vignette -40 becomes 0.4 with its sign turned, but grain 50
    // becomes 0.4, not 0.5.
    EXPECT_EQ(warm.adjustments(),
              (Adjustments{.grain = 0.4, .vignette = 0.4, .lut = warmLook, .lutAmount = 1, .clarity = 0.3}));
    const Lut3d baked = decodeFile(readFile(warmLook));
    EXPECT_EQ(baked.size(), 33);
    // A temperature above daylight warms the picture: white keeps more red than blue.
    const std::size_t white = baked.samples().size() - 3;
    // Samples are red, green, blue triples with white last: 33 x 33 x 33 x 3 = 107811 values, so
    // white starts at 107808.
    EXPECT_GT(baked.samples()[white], baked.samples()[white + 2]);

    const Lut3d cube = decodeFile(readFile(report.looks[1].adjustments().lut));
    // A .cube keeps its own grid; it is not resampled to the 33 steps of a baked preset.
    EXPECT_EQ(cube.size(), 2);
    EXPECT_EQ(report.looks[1].adjustments(), (Adjustments{.lut = report.looks[1].adjustments().lut, .lutAmount = 1}));
}

TEST_F(ImportLightroomTest, ValuesOutsideTheFormatsRangeStillImport)
{
    writeFile(path("in/Bright.xmp"), R"(<x:xmpmeta crs:Exposure2012="1025"></x:xmpmeta>)");
    writeFile(path("in/Green.xmp"), R"(<x:xmpmeta crs:IncrementalTint="-1e6"></x:xmpmeta>)");
    const LookImport report = await(store_.importLightroom({path("in/Bright.xmp"), path("in/Green.xmp")}));
    EXPECT_TRUE(report.failed.isEmpty());
    ASSERT_EQ(report.looks.size(), 2);
    // Five stops up (the format's limit) turns mid grey white.
    const Lut3d bright = decodeFile(readFile(report.looks[0].adjustments().lut));
    // Step 16 of 0..32 is exactly one half on each axis, which gives triple 17968 and sample
    // 53904.
    const std::size_t mid = 3u * (16 + 33u * (16 + 33u * 16));
    EXPECT_EQ(bright.samples()[mid], 65535);
}

TEST_F(ImportLightroomTest, NothingToImport)
{
    const auto changes = countChanges(store_);
    const LookImport report = await(store_.importLightroom({}));
    EXPECT_TRUE(report.looks.isEmpty() && report.failed.isEmpty() && report.ignored.isEmpty());
    EXPECT_EQ(*changes, 0);
    // An empty import must not even create the folder.
    EXPECT_FALSE(QFileInfo::exists(looksFolder()));

    // Only failures: nothing is added or saved.
    writeFile(path("bad.xmp"), "nothing here");
    EXPECT_EQ(await(store_.importLightroom({path("bad.xmp")})).failed, QStringList{"bad.xmp"});
    EXPECT_EQ(*changes, 0);
}

TEST_F(ImportLightroomTest, ALooksFolderThatCannotBeMadeEndsTheImport)
{
    writeFile(path("blocked"), "a file where the folder should be");
    // A parent that is a plain file makes the folder impossible to create. The fixture's own store
    // has a usable folder, so a second one is needed.
    PresetStore store(path("blocked/looks"));
    await(store.load(prefs()));
    writeFile(path("Warm.xmp"), kWarmXmp);
    EXPECT_THROW(await(store.importLightroom({path("Warm.xmp")})), FileSystemError);
    EXPECT_TRUE(store.userLooks().isEmpty());
}

} // namespace
} // namespace lumivare
