// The folder sidecar: its exact text, tolerant reading, keeping a damaged file, and the
// debounced save.
#include "library_fixture.h"

#include "base/errors.h"
#include "support/file_size_limit.h"
#include "support/log_capture.h"

#include <cerrno>
#include <cstring>

using namespace lumivare;

namespace {

using SidecarTest = LibraryFixture;

// The default Adjustments JSON with the given members appended, as one entry.
QByteArray defaultEntryWith(const QByteArray &tail)
{
    // Takes off the closing brace, adds a comma and the tail, and closes the object again, so
    // {...} becomes {...,tail}. This relies on the default text having at least one member;
    // otherwise the comma would stand alone.
    QByteArray text = Adjustments::defaults().toJsonText();
    text.chop(1);
    return text + "," + tail + "}";
}

TEST_F(SidecarTest, ARatingAloneIsWrittenWithTheDefaultEdit)
{
    makeFile(photosDir() + "/a.jpg", at(1));
    makeFile(photosDir() + "/b.jpg", at(2));
    open(photosDir());

    // b.jpg has no state of its own, so the file must hold one entry only.
    library_.setRating(*photo("a.jpg"), 4);
    saveNow();

    // Compared byte by byte, which also fixes the order of the members and the spelling 1.0. A
    // change to either shows up here even if the JSON means the same.
    EXPECT_EQ(readBytes(sidecarOf(photosDir())),
              "{\"a.jpg\":" + defaultEntryWith("\"look\":null,\"intensity\":1.0,\"rating\":4,\"marked\":false") + "}");
}

TEST_F(SidecarTest, EntriesStandInLibraryOrderWithQualityAndLook)
{
    const PhotoPtr older = library_.add("/p/older.jpg");
    const PhotoPtr newer = library_.add("/p/newer.jpg");
    // Listed as eyesClosed, blurry but written as blurry, eyesClosed: the order in the file does
    // not depend on the order given here.
    library_.setQuality(
        *older, {.issues = QualityIssues{QualityIssue::eyesClosed, QualityIssue::blurry}, .uploadAnyway = true});
    // An empty set is still written, as "issues":[], to tell a checked photo from an unchecked
    // one. The uploadAnyway member appears only where it is true.
    library_.setQuality(*newer, {.issues = QualityIssues{}});
    library_.toggleMark(*newer);
    // Set straight on the photo; sidecarText below reads the photos as they stand, so no save is
    // needed.
    older->lookId = "film-1";
    older->intensity = 0.75;

    EXPECT_EQ(sidecarText(library_.photos()),
              "{\"newer.jpg\":" +
                  defaultEntryWith("\"look\":null,\"intensity\":1.0,\"rating\":0,\"marked\":true,"
                                   "\"issues\":[]") +
                  ",\"older.jpg\":" +
                  defaultEntryWith("\"look\":\"film-1\",\"intensity\":0.75,\"rating\":0,\"marked\":false,"
                                   "\"issues\":[\"blurry\",\"eyesClosed\"],\"uploadAnyway\":true") +
                  "}");
}

TEST_F(SidecarTest, EntriesReadTolerantly)
{
    // In the first entry "sleepy" and 3 are dropped and the second "blurry" adds nothing, which
    // leaves one finding. An "issues" that is not a list reads as never checked. A rating of 2.9
    // is cut to 2, and the text "yes" and the number 1 do not count as true.
    const SidecarContent content = parseSidecar(R"({
        "issues.jpg": {"issues": ["blurry", "sleepy", 3, "blurry"]},
        "clean.jpg": {"issues": []},
        "notchecked.jpg": {"issues": "blurry"},
        "loose.jpg": {"rating": 2.9, "marked": "yes", "uploadAnyway": 1, "intensity": 1, "look": null},
        "edited.jpg": {"exposure": 0.5, "look": "warm", "intensity": 0.5, "rating": 3, "marked": true}
    })");

    // None of these oddities counts as damage, so no copy of such a file has to be kept.
    EXPECT_FALSE(content.damaged);
    EXPECT_EQ(content.entries["issues.jpg"].issues, QualityIssues{QualityIssue::blurry});
    EXPECT_EQ(content.entries["clean.jpg"].issues, QualityIssues{});
    EXPECT_EQ(content.entries["notchecked.jpg"].issues, std::nullopt);
    const SavedState loose = content.entries["loose.jpg"];
    EXPECT_EQ(loose.rating, 2);
    EXPECT_FALSE(loose.marked);
    EXPECT_FALSE(loose.uploadAnyway);
    EXPECT_EQ(loose.lookId, std::nullopt);
    const SavedState edited = content.entries["edited.jpg"];
    EXPECT_EQ(edited.adjustments, (Adjustments{.exposure = 0.5}));
    EXPECT_EQ(edited.lookId, "warm");
    EXPECT_EQ(edited.intensity, 0.5);
    EXPECT_EQ(edited.rating, 3);
    EXPECT_TRUE(edited.marked);
}

TEST_F(SidecarTest, OneBadEntryIsLeftOutAlone)
{
    struct Case {
        const char *name;
        QByteArray text;
        // The entries that must survive. Damage is expected in every case, whether some survive or
        // none.
        QStringList kept;
    };
    // A wrong type in the look, an adjustment or the rating drops its whole entry but leaves the
    // neighbours alone. That differs from the marks and issues above, where a wrong type just
    // reads as not set.
    const Case cases[] = {
        {"look of another type",
         R"({"a.jpg":{"rating":1},"b.jpg":{"look":12},"c.jpg":{"rating":2}})",
         {"a.jpg", "c.jpg"}},
        {"adjustment of another type", R"({"a.jpg":{"exposure":"bright"},"c.jpg":{"rating":2}})", {"c.jpg"}},
        {"rating of another type", R"({"a.jpg":{"rating":"5"},"c.jpg":{"rating":2}})", {"c.jpg"}},
        {"entry not an object", R"({"a.jpg":[1],"c.jpg":{"rating":2}})", {"c.jpg"}},
        {"not an object", R"([{"rating":2}])", {}},
        {"not JSON", "{\"a.jpg\":{\"rating\":", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SidecarContent content = parseSidecar(c.text);
        QStringList kept = content.entries.keys();
        kept.sort();
        EXPECT_EQ(kept, c.kept);
        EXPECT_TRUE(content.damaged);
    }
}

TEST_F(SidecarTest, ADamagedFileIsKeptBesideTheNextSave)
{
    // Only b.jpg is bad, by its numeric look. The ratings of a.jpg and c.jpg are still read, and
    // b.jpg starts again from the defaults.
    const QByteArray damaged = R"({"a.jpg":{"rating":1},"b.jpg":{"look":12},"c.jpg":{"rating":2}})";
    makeFile(photosDir() + "/a.jpg", at(1));
    makeFile(photosDir() + "/b.jpg", at(2));
    makeFile(photosDir() + "/c.jpg", at(3));
    makeFile(sidecarOf(photosDir()), at(0), damaged);
    // The first free name is already taken, so the damaged text has to go to ".bad-1" without
    // touching this file.
    makeFile(sidecarOf(photosDir()) + ".bad", at(0), "an earlier one");
    open(photosDir());
    EXPECT_EQ(photo("a.jpg")->rating, 1);
    EXPECT_EQ(photo("b.jpg")->rating, 0);
    EXPECT_EQ(photo("c.jpg")->rating, 2);

    library_.toggleMark(*photo("b.jpg"));
    saveNow();
    // The second save finds a sidecar that the first one wrote. It must not set another copy
    // aside.
    library_.toggleMark(*photo("c.jpg"));
    saveNow();

    EXPECT_EQ(readBytes(sidecarOf(photosDir()) + ".bad"), "an earlier one");
    EXPECT_EQ(readBytes(sidecarOf(photosDir()) + ".bad-1"), damaged);
    EXPECT_FALSE(QFile::exists(sidecarOf(photosDir()) + ".bad-2")); // kept once, not at every save
    const QJsonObject saved = sidecarJson(photosDir());
    // The ratings read from the damaged file are carried into the new one, though neither was
    // changed here.
    EXPECT_EQ(saved["a.jpg"].toObject()["rating"].toInt(), 1);
    EXPECT_TRUE(saved["b.jpg"].toObject()["marked"].toBool());
    EXPECT_EQ(saved["c.jpg"].toObject()["rating"].toInt(), 2);
    EXPECT_TRUE(saved["c.jpg"].toObject()["marked"].toBool());
}

TEST_F(SidecarTest, StateSurvivesReopening)
{
    makeFile(photosDir() + "/a.jpg", at(1));
    makeFile(photosDir() + "/b.jpg", at(2));
    open(photosDir());
    library_.setQuality(*photo("a.jpg"), {.issues = QualityIssues{}});
    library_.setAdjustments(*photo("b.jpg"), Adjustments{.crop = CropRatio::r1x1}, "Crop");
    saveNow();

    // A second library shares only the clock and the disk with the first, so whatever it knows has
    // come from the sidecar.
    Library reopened(clock_);
    lumivare::testing::await(reopened.openFolder(photosDir()));

    // The list runs newest first, so a.jpg from at(1) is last and b.jpg from at(2) is first.
    const PhotoPtr a = reopened.photos().last();
    const PhotoPtr b = reopened.photos().first();
    EXPECT_EQ(a->issues, QualityIssues{}); // checked and clean, not unchecked
    EXPECT_EQ(b->adjustments, (Adjustments{.crop = CropRatio::r1x1}));
    EXPECT_EQ(b->issues, std::nullopt);
}

TEST_F(SidecarTest, TwoChangesMakeOneWriteAfterTheLast)
{
    makeFile(photosDir() + "/a.jpg", at(1));
    open(photosDir());
    const PhotoPtr a = photo("a.jpg");

    library_.setRating(*a, 2);
    // The mark comes at 300 ms and starts the delay again. At 799 ms nothing may be written, and
    // at 800 ms, 500 ms after the last change, the save falls due. Counted from the rating it
    // would have run at 500 ms.
    clock_.advance(std::chrono::milliseconds(300));
    library_.toggleMark(*a);
    clock_.advance(std::chrono::milliseconds(499));
    // Lets any save already due finish without moving the clock, so the missing file is not just a
    // matter of checking too early.
    settleSaves();
    EXPECT_FALSE(QFile::exists(sidecarOf(photosDir())));

    clock_.advance(std::chrono::milliseconds(1));
    settleSaves();
    const QJsonObject entry = sidecarJson(photosDir())["a.jpg"].toObject();
    EXPECT_EQ(entry["rating"].toInt(), 2);
    EXPECT_TRUE(entry["marked"].toBool());
}

TEST_F(SidecarTest, PhotosWithoutStateAndMissingFilesLeaveTheFile)
{
    makeFile(photosDir() + "/a.jpg", at(1));
    // gone.jpg has an entry but no file in the folder, so it gets no photo, and the next save
    // leaves its entry out.
    makeFile(sidecarOf(photosDir()), at(0), R"({"gone.jpg":{"rating":5},"a.jpg":{"rating":3}})");
    open(photosDir());
    EXPECT_EQ(library_.photos().size(), 1);

    library_.setRating(*photo("a.jpg"), 3); // the same stars again clear the rating
    saveNow();

    // No photo has state any more. The file is still rewritten, as an empty object, so the old
    // ratings cannot come back at the next opening.
    EXPECT_EQ(readBytes(sidecarOf(photosDir())), "{}");
}

TEST_F(SidecarTest, AFullDiskKeepsTheEarlierFileAndSaysSo)
{
    makeFile(photosDir() + "/a.jpg", at(1));
    makeFile(photosDir() + "/b.jpg", at(2));
    open(photosDir());
    // Puts a good sidecar on disk first; the failed saves below must leave it byte for byte as it
    // is.
    library_.setRating(*photo("a.jpg"), 3);
    saveNow();
    const QByteArray saved = readBytes(sidecarOf(photosDir()));
    ASSERT_TRUE(saved.contains("\"rating\":3"));

    // Started after the good save, so it holds only what the failing ones report.
    const lumivare::testing::LogCapture log;
    // EFBIG is the error for a file that grows past its size limit. Its system text has to turn up
    // both in the log and in the exception.
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    {
        // One entry alone is longer than 64 bytes, so a sidecar with any state cannot be written
        // in full while this block lasts.
        lumivare::testing::FileSizeLimit full(64);
        library_.setRating(*photo("b.jpg"), 5);
        saveNow(); // the debounced save: logged
        // Leaves a change pending, so the opening has to save first and meets the same limit.
        library_.toggleMark(*photo("a.jpg"));
        try { // the save before another folder opens: the opening fails with it
            open(pathIn("other"));
            ADD_FAILURE() << "opened although the sidecar was not saved";
        } catch (const FileSystemError &error) {
            EXPECT_TRUE(error.message().contains(reason)) << error.message().toStdString();
        }
    }

    EXPECT_EQ(readBytes(sidecarOf(photosDir())), saved);
    const QStringList logged = log.warnings().filter("[library] the sidecar was not saved");
    // One warning from each failed save. The count is asserted because first() needs a list that
    // is not empty.
    ASSERT_EQ(logged.size(), 2) << logged.join('\n').toStdString();
    EXPECT_TRUE(logged.first().contains(reason)) << logged.first().toStdString();
    // The switch was given up, so the changes not yet saved still belong to the folder that is
    // open.
    EXPECT_EQ(library_.root(), photosDir());
}

} // namespace
