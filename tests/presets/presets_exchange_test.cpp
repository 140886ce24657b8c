// The presets exchange file: export, import, and what a shared file may and may not bring along.
#include "presets/preset_store.h"

#include "base/json_read.h"
#include "engine/pixels/lut3d.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "presets/presets_exchange.h"
#include "store_fixture.h"
#include "support/event_loop.h"
#include "support/file_size_limit.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cerrno>
#include <cstring>

namespace lumivare {
namespace {

using testing::await;

// A look with a grid of 2, so 2 x 2 x 2 x 3 = 24 samples. They run from 0 to 46000, which fits 16
// bits, and all differ, so a lost or swapped sample changes the bytes.
QByteArray lookBytes()
{
    std::vector<std::uint16_t> samples;
    for (int i = 0; i < 24; ++i)
        samples.push_back(static_cast<std::uint16_t>(i * 2000));
    const auto bytes = Lut3d::encode(Lut3d(2, samples));
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

class PresetsExchangeTest : public testing::StoreFixture {
protected:
    void SetUp() override { await(store_.load(prefs())); }

    PresetStore store_{looksFolder()};
};

TEST_F(PresetsExchangeTest, ExportWithNothingToExport)
{
    // The result is the number of presets written. Zero is no error: the file is still made,
    // without a "looks" key.
    EXPECT_EQ(await(store_.exportMine(path("out.json"))), 0);
    EXPECT_EQ(readFile(path("out.json")), "{\n  \"zelkStudioPresets\": 1,\n  \"presets\": []\n}");
}

TEST_F(PresetsExchangeTest, RoundTripWithEmbeddedLooks)
{
    // The look has to lie in the store's own looks folder, or the export would leave it out.
    const QString lookPath = looksFolder() + "/mine-1-0.qxlut";
    writeFile(lookPath, lookBytes());
    const Adjustments withLook{
        .exposure = 0.25, .hsl = {{HslBand::aqua, {4, 0.5, 0}}}, .lut = lookPath, .lutAmount = 0.8};
    // Quotes and letters outside ASCII check the escaping and the UTF-8 encoding in both
    // directions.
    store_.create("Warm \"film\" ảnh", withLook);
    store_.create("Plain", Adjustments{.contrast = -0.5});

    ASSERT_EQ(await(store_.exportMine(path("out.json"))), 2);
    const QByteArray text = readFile(path("out.json"));
    EXPECT_TRUE(text.startsWith("{\n  \"zelkStudioPresets\": 1,\n  \"presets\": [\n    {\n      \"id\": \"mine-"))
        << text.left(120).toStdString();
    const QJsonObject file = QJsonDocument::fromJson(text).object();
    // QJsonObject returns its keys sorted, so this checks which keys exist; their order in the
    // file is checked on the raw text below.
    EXPECT_EQ(file.keys(), (QStringList{"looks", "presets", "zelkStudioPresets"}));
    // Looks are stored as base64 under their bare file name, so no folder of this machine gets
    // into the file.
    EXPECT_EQ(QByteArray::fromBase64(file["looks"].toObject()["mine-1-0.qxlut"].toString().toLatin1()), lookBytes());
    EXPECT_LT(text.indexOf("\"presets\""), text.indexOf("\"looks\""));

    // Into another installation, twice: new ids and new look files each time.
    PresetStore other(path("elsewhere/looks"));
    await(other.load(reopenPreferences()));
    // The reopened preferences are the same file that store_ saved to, so this store already
    // starts with those two presets. Counting them first lets the test look at the imported ones
    // alone.
    const int before = other.userLooks().size();
    ASSERT_EQ(await(other.importFrom(path("out.json"))), 2);
    ASSERT_EQ(await(other.importFrom(path("out.json"))), 2);
    const QList<Preset> imported = other.userLooks().mid(before);
    ASSERT_EQ(imported.size(), 4);
    QSet<QString> ids, luts;
    for (const Preset &p : imported) {
        ids.insert(p.id());
        EXPECT_EQ(p.category(), PresetCategory::mine);
        if (!p.adjustments().lut.isEmpty())
            luts.insert(p.adjustments().lut);
    }
    // Two imports of two presets: no id may repeat, although both runs read the same file.
    EXPECT_EQ(ids.size(), 4);
    // One of the two presets has a look, so two imports must leave two separate look files.
    // Sharing one would tie the copies together.
    EXPECT_EQ(luts.size(), 2);
    // The ending is the position in the imported file, starting again at 0 for each import.
    EXPECT_TRUE(imported[0].id().endsWith("-0"));
    EXPECT_TRUE(imported[1].id().endsWith("-1"));
    EXPECT_EQ(imported[0].storedName(), "Warm \"film\" ảnh");
    const QString newLook = imported[0].adjustments().lut;
    EXPECT_TRUE(newLook.startsWith(path("elsewhere/looks/mine-")) && newLook.endsWith("-t0.qxlut"))
        << newLook.toStdString();
    EXPECT_EQ(readFile(newLook), lookBytes());
    // Just the path of the look changes; its amount, the exposure and the aqua shift come through
    // as exported.
    EXPECT_EQ(imported[0].adjustments(), withLook.copyWith({.lut = newLook}));
    EXPECT_EQ(imported[1].adjustments(), (Adjustments{.contrast = -0.5}));
}

TEST_F(PresetsExchangeTest, LooksOutsideTheLooksFolderNeverTravel)
{
    // This file really exists, so it is left out because of where it lies and not because it
    // cannot be read.
    const QString secret = path("private/notes.qxlut");
    writeFile(secret, "private bytes");

    // A shared file that points a preset at a local file imports the preset without it.
    writeFile(
        path("crafted.json"),
        QStringLiteral(R"({"presets":[{"name":"Trojan","adjustments":{"exposure":0.1,"lut":"%1","lutAmount":1}}]})")
            .arg(secret)
            .toUtf8());
    ASSERT_EQ(await(store_.importFrom(path("crafted.json"))), 1);
    // The amount goes together with the path: lutAmount 1 is not kept for a look that was dropped.
    EXPECT_EQ(store_.userLooks()[0].adjustments(), Adjustments{.exposure = 0.1});

    // A preset of this installation that uses a file elsewhere exports without that file.
    store_.create("Local cube", Adjustments{.lut = secret, .lutAmount = 1});
    // Both presets are still counted and written; only the look of "Local cube" stays behind.
    ASSERT_EQ(await(store_.exportMine(path("out.json"))), 2);
    const QByteArray text = readFile(path("out.json"));
    EXPECT_FALSE(text.contains("\"looks\""));
    // An embedded look would be base64, so searching for the plain text would prove nothing.
    EXPECT_FALSE(text.contains(QByteArray("private bytes").toBase64()));
}

TEST_F(PresetsExchangeTest, ABareListOfPresetsImports)
{
    writeFile(path("list.json"), R"([{"id":"x","name":"One","category":"bw","adjustments":{"saturation":-1}}])");
    ASSERT_EQ(await(store_.importFrom(path("list.json"))), 1);
    // The "bw" in the file is overridden: whatever a file says, an imported preset belongs to the
    // user's own category.
    EXPECT_EQ(store_.userLooks()[0].category(), PresetCategory::mine);
    EXPECT_EQ(store_.userLooks()[0].adjustments(), Adjustments{.saturation = -1});
}

TEST_F(PresetsExchangeTest, ImportFailsAsAWhole)
{
    // The flag marks files without a usable "presets" entry, which need a message of their own. In
    // the fifth case a good preset comes before a bad one, to show that the good one is not kept.
    const struct {
        const char *text;
        bool notPresetsFile;
    } cases[] = {
        {"{ not json", false},
        {R"({"zelkStudioPresets":1})", true},
        {R"({"presets":null})", true},
        {R"({"presets":{"name":"x"}})", false},
        {R"({"presets":[{"name":"ok","adjustments":{}},{"name":3,"adjustments":{}}]})", false},
        {R"({"presets":[{"name":"ok"}]})", false},
        {R"({"presets":[{"name":"ok","adjustments":{}}],"looks":{"a.qxlut":"@@not base64@@"}})", false},
        {R"({"presets":[{"name":"ok","adjustments":{}}],"looks":{"a.qxlut":5}})", false},
    };
    const auto changes = countChanges(store_);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        writeFile(path("bad.json"), c.text);
        try {
            await(store_.importFrom(path("bad.json")));
            ADD_FAILURE() << "imported";
        } catch (const PresetsFileError &error) {
            // PresetsFileError may come from either kind of case, so its message is compared for
            // the flagged ones alone. A json::TypeError is accepted just for the others.
            if (c.notPresetsFile) {
                EXPECT_EQ(error.message(), l10n::tr("Not a Lumivare presets file"));
            }
        } catch (const json::TypeError &) {
            EXPECT_FALSE(c.notPresetsFile);
        }
    }
    EXPECT_THROW(await(store_.importFrom(path("missing.json"))), FileSystemError);
    EXPECT_TRUE(store_.userLooks().isEmpty());
    // No signal from any of the failures, so listeners never see a half-finished import.
    EXPECT_EQ(*changes, 0);
}

TEST_F(PresetsExchangeTest, AFailedExportKeepsTheEarlierFileAndSaysWhy)
{
    store_.create("One", Adjustments{.exposure = 0.1});
    ASSERT_EQ(await(store_.exportMine(path("out.json"))), 1);
    const QByteArray earlier = readFile(path("out.json"));
    // More presets make the new export differ from the earlier file, so a replaced or cut-off file
    // would show in the last comparison.
    for (const char *name : {"Two", "Three", "Four"})
        store_.create(name, Adjustments{.contrast = 0.2});

    l10n::Language::instance().set(l10n::AppLanguage::vi);
    QString message;
    {
        // Lives until the end of the inner block, so the limit applies to the export and not to
        // the checks that follow.
        lumivare::testing::FileSizeLimit full(64);
        try {
            await(store_.exportMine(path("out.json")));
        } catch (const FileSystemError &error) {
            message = error.message();
        }
    }
    l10n::Language::instance().resetForTesting();
    // If the export did not throw, message would still be empty and this would fail. The text
    // names the file without its folder and ends with the system's reason for EFBIG.
    EXPECT_EQ(message, QString::fromUtf8("Không ghi được out.json: ") + QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(readFile(path("out.json")), earlier);
}

TEST_F(PresetsExchangeTest, ImportErrorsAreInTheAppLanguage)
{
    // Empty text, blanks, a number and a string are all answered as "not a presets file". Once
    // "presets" is there, the message says which part is wrong, and for a look also which one.
    const struct {
        const char *text;
        const char *message;
    } cases[] = {
        {"", "Không phải tệp preset của Lumivare"},
        {"5", "Không phải tệp preset của Lumivare"},
        {" \n ", "Không phải tệp preset của Lumivare"},
        {"\"presets\"", "Không phải tệp preset của Lumivare"},
        {R"({"presets":{"name":"x"}})", "Danh sách preset không phải là một danh sách"},
        {R"({"presets":[{"name":"ok"}]})", "Một preset trong tệp không đọc được"},
        {R"({"presets":[{"name":3,"adjustments":{}}]})", "Một preset trong tệp không đọc được"},
        {R"({"presets":[{"name":"ok","adjustments":{}}],"looks":{"a.qxlut":5}})", "Look a.qxlut không đọc được"},
    };
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        writeFile(path("bad.json"), c.text);
        try {
            await(store_.importFrom(path("bad.json")));
            ADD_FAILURE() << "imported";
        } catch (const Error &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
    }
    // The language is one shared instance, so it is put back for the tests that run after this
    // one.
    l10n::Language::instance().resetForTesting();
    EXPECT_TRUE(store_.userLooks().isEmpty());
}

} // namespace
} // namespace lumivare
