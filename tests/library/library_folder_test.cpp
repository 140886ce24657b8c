// Opening a folder, the view of the library, and importing files.
#include "base/errors.h"
#include "library_fixture.h"
#include "support/log_capture.h"

#include <QSignalSpy>

#include <cstdio>

using namespace lumivare;

namespace {

using LibraryFolderTest = LibraryFixture;

// Builds folders on disk whose files have set times, opens them through a Library, and compares
// the list, the selection, the ratings and the sidecar with what the disk should have given. The
// fixture supplies the library, its clock and the path helpers, so a test runs as make files,
// open, change state, let the save happen, then read back. Some tests skip the folder and put
// paths in directly with add. The view tests fill the library once in SetUp and then only change
// the view over it. Saves are delayed by the clock, so a sidecar is read only after saveNow or
// settleSaves.
TEST_F(LibraryFolderTest, ListsTheImageFilesNewestFirst)
{
    // The files that must be left out all carry at(9), the latest time. If one slipped through, it
    // would stand first and take the selection too, so both checks below would catch it.
    makeFile(photosDir() + "/a.png", at(1));
    // The suffix is matched whatever its case, and the name is listed as it is on disk.
    makeFile(photosDir() + "/b.JPG", at(5));
    makeFile(photosDir() + "/.hidden.jpg", at(3)); // a leading dot alone does not hide a photo
    makeFile(photosDir() + "/.jpg", at(9));        // no extension: its only dot leads the name
    makeFile(photosDir() + "/notes.txt", at(9));
    // The scan does not go down into subfolders.
    makeFile(photosDir() + "/sub/c.jpg", at(9));
    makeFile(sidecarOf(photosDir()), at(9), "{}");
    // Attached before the opening, so a count of 1 means that the whole list is announced once,
    // not photo by photo.
    QSignalSpy changed(&library_, &Library::changed);

    open(photosDir());

    EXPECT_EQ(names(library_.photos()), QStringList({"b.JPG", ".hidden.jpg", "a.png"}));
    EXPECT_EQ(library_.root(), photosDir());
    EXPECT_EQ(library_.photos().first()->modified, at(5));
    // Opening selects the first photo of the list, here the newest one.
    EXPECT_EQ(library_.selectedPath(), photosDir() + "/b.JPG");
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(LibraryFolderTest, NamesThatAreNotUtf8AreLeftOutAndNamedInTheLog)
{
    // Has to exist before the folder is opened, as the messages are written during the scan.
    lumivare::testing::LogCapture capture;
    makeFile(photosDir() + "/good.jpg", at(1));
    // Both would decode to "bad\uFFFD.jpg" and pass for one photo.
    for (const char *name : {"/bad\xff.jpg", "/bad\xfe.jpg"}) {
        // A QString cannot carry the lone byte 0xff or 0xfe, so the name is put together as raw
        // bytes and the file is made with fopen instead of makeFile.
        const QByteArray native = QFile::encodeName(photosDir()) + name;
        FILE *raw = std::fopen(native.constData(), "wb");
        ASSERT_NE(raw, nullptr);
        std::fclose(raw);
    }

    open(photosDir());
    // A rating gives good.jpg some state to save, so a sidecar is written and its keys can show
    // that neither bad name got in.
    library_.setRating(*library_.photos().first(), 4);
    saveNow();

    EXPECT_EQ(names(library_.photos()), QStringList{"good.jpg"});
    EXPECT_EQ(sidecarJson(photosDir()).keys(), QStringList{"good.jpg"});
    EXPECT_EQ(capture.matching("not valid UTF-8").size(), 2);
    // The log writes the odd byte as an escape, which keeps the two files apart where the decoded
    // names would look the same.
    EXPECT_EQ(capture.matching("\"bad\\xff.jpg\"").size(), 1) << capture.lines().join('\n').toStdString();
    EXPECT_EQ(capture.matching("\"bad\\xfe.jpg\"").size(), 1);
}

TEST_F(LibraryFolderTest, OpeningAMissingFolderCreatesItEmpty)
{
    // Two levels are missing, so the parent has to be created as well.
    const QString folder = pathIn("new/nested");
    open(folder);

    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(library_.photos().isEmpty());
    // With no photos there is nothing to select: the path is nullopt and the pointer null.
    EXPECT_EQ(library_.selectedPath(), std::nullopt);
    EXPECT_EQ(library_.selected(), nullptr);
}

TEST_F(LibraryFolderTest, AFailedScanLeavesTheLibraryAsItWas)
{
    makeFile(photosDir() + "/a.jpg", at(1));
    makeFile(photosDir() + "/b.jpg", at(2));
    open(photosDir());
    // A list of pointers, so the comparison at the end asks for the same Photo objects and not
    // just for equal names.
    const QList<PhotoPtr> before = library_.photos();
    library_.select(photosDir() + "/a.jpg");
    library_.toggleChecked(photosDir() + "/b.jpg");
    library_.setRating(*photo("a.jpg"), 4); // pending: written before the switch
    // A plain file now stands where the next path needs a parent folder, so that folder can be
    // neither created nor scanned.
    makeFile(pathIn("blocker"));

    EXPECT_THROW(open(pathIn("blocker/photos")), FileSystemError);

    EXPECT_EQ(library_.root(), photosDir());
    EXPECT_EQ(library_.photos(), before);
    EXPECT_EQ(library_.selectedPath(), photosDir() + "/a.jpg");
    EXPECT_EQ(library_.checked(), QStringList{photosDir() + "/b.jpg"});
    // The test has not moved the clock since the rating, so the rating reached the old sidecar
    // through the attempted opening and not because the save delay ran out.
    settleSaves();
    EXPECT_EQ(sidecarJson(photosDir())["a.jpg"].toObject()["rating"].toInt(), 4);
}

// A save that falls due, or is still pending, while another folder is scanned belongs to the folder
// being left; none of its photos may reach the new folder's sidecar.
TEST_F(LibraryFolderTest, SavesDuringAScanGoToTheFolderBeingLeft)
{
    // Each round has folders of its own, so the second cannot pass on a sidecar that the first
    // left behind.
    for (const bool fallsDueDuringScan : {true, false}) {
        SCOPED_TRACE(fallsDueDuringScan);
        const QString from = pathIn(fallsDueDuringScan ? "from1" : "from2");
        const QString to = pathIn(fallsDueDuringScan ? "to1" : "to2");
        makeFile(from + "/a.jpg");
        makeFile(to + "/z.jpg");
        open(from);
        // Held across the switch, because the rating is set on this photo after the opening has
        // begun.
        const PhotoPtr leaving = photo("a.jpg");

        // The opening is started but not yet awaited, which puts the rating between its start and
        // its end.
        auto opening = library_.openFolder(to);
        library_.setRating(*leaving, 3);
        // Moving the clock by the full delay makes the save fall due before the opening is
        // awaited. In the other round it is still pending when the opening goes on.
        if (fallsDueDuringScan)
            clock_.advance(Library::kSaveDelay);
        lumivare::testing::await(std::move(opening));
        // Gives a save wrongly left for the new folder its chance to run, so that the missing
        // sidecar there proves something.
        saveNow();

        EXPECT_EQ(library_.root(), to);
        EXPECT_EQ(sidecarJson(from)["a.jpg"].toObject()["rating"].toInt(), 3);
        EXPECT_FALSE(QFile::exists(sidecarOf(to)));
    }
}

TEST_F(LibraryFolderTest, AddPutsAFreshPhotoAtTheTop)
{
    // No folder is open and the test makes no such file: add works from the path alone. Without
    // options it also selects the photo.
    const PhotoPtr first = library_.add("/shots/a.jpg");
    library_.setRating(*first, 2);
    library_.add("/shots/b.jpg", {.select = false});
    EXPECT_EQ(library_.selectedPath(), "/shots/a.jpg");

    // Adding a path that is already listed puts a new Photo in place of the old one. The rating of
    // 2 is gone, the entry moves above b.jpg, and there is no duplicate.
    const PhotoPtr again = library_.add("/shots/a.jpg", {.select = false});

    EXPECT_NE(again, first);
    EXPECT_EQ(again->rating, 0);
    EXPECT_EQ(names(library_.photos()), QStringList({"a.jpg", "b.jpg"}));
    // The time comes from the library's clock.
    EXPECT_EQ(again->modified, clock_.now());
}

TEST_F(LibraryFolderTest, AddWithoutSelectingSelectsWhenNothingIs)
{
    // Turning select off protects an existing selection. When there is none, the added photo is
    // selected all the same.
    library_.add("/shots/a.jpg", {.select = false});
    EXPECT_EQ(library_.selectedPath(), "/shots/a.jpg");
}

TEST_F(LibraryFolderTest, TheSameRatingAgainClearsIt)
{
    const PhotoPtr p = library_.add("/shots/a.jpg");
    library_.setRating(*p, 3);
    // Another number replaces the rating, so 3 becomes 2; the number already set takes it back to
    // 0.
    library_.setRating(*p, 2);
    EXPECT_EQ(p->rating, 2);
    library_.setRating(*p, 2);
    EXPECT_EQ(p->rating, 0);
}

TEST_F(LibraryFolderTest, BatchTargetsAreTheCheckedPhotosElseTheSelection)
{
    EXPECT_TRUE(library_.batchTargets().isEmpty());
    library_.add("/shots/a.jpg");
    library_.add("/shots/b.jpg");
    library_.add("/shots/c.jpg");
    // Each add selected its photo, so the last one is the selection, and it stands in while
    // nothing is checked.
    EXPECT_EQ(names(library_.batchTargets()), QStringList{"c.jpg"});

    // Checked in the order a, c, with b switched on and off again. The targets come back as c, a:
    // library order, newest first, not the order of checking.
    library_.toggleChecked("/shots/a.jpg");
    library_.toggleChecked("/shots/c.jpg");
    library_.toggleChecked("/shots/b.jpg");
    library_.toggleChecked("/shots/b.jpg");
    EXPECT_EQ(names(library_.batchTargets()), QStringList({"c.jpg", "a.jpg"}));
    // The photo whose settings are handed on is left out of its own targets. The first photo is
    // c.jpg, so only a.jpg remains.
    EXPECT_EQ(names(library_.syncTargets(*library_.photos().first())), QStringList{"a.jpg"});
}

// The view: each filter and format against a small set of photos, and the three sorts.
class LibraryViewTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        add("/p/plain.jpg");
        library_.setRating(*add("/p/rated.JPEG"), 1);
        library_.toggleMark(*add("/p/marked.png"));
        library_.setAdjustments(*add("/p/edited.tif"), Adjustments{.exposure = 0.5}, "Exposure");
        // A changed source with default adjustments: this photo passes both the edited and the
        // unedited filter.
        library_.sourceChanged(*add("/p/erased.webp"));
        add("/p/other.bmp");
        add("/p/scan.TIFF");
    }
    PhotoPtr add(const QString &path)
    {
        // Gives every photo a time of its own, so the sorts by time have one right answer:
        // plain.jpg is the oldest and scan.TIFF the newest.
        clock_.advance(std::chrono::minutes(1));
        return library_.add(path);
    }
    QStringList shown(Library::ViewChange view)
    {
        library_.setView(view);
        // The result is sorted by name because these cases ask which photos are kept, not in what
        // order.
        QStringList result = names(library_.visible());
        result.sort();
        return result;
    }
};

TEST_F(LibraryViewTest, FiltersAndFormatsKeepTheirPhotos)
{
    struct Case {
        PhotoFilter filter;
        PhotoFormat format;
        // Must be listed in sorted order, as shown() returns it.
        QStringList expected;
    };
    const Case cases[] = {
        {PhotoFilter::all,
         PhotoFormat::all,
         {"edited.tif", "erased.webp", "marked.png", "other.bmp", "plain.jpg", "rated.JPEG", "scan.TIFF"}},
        {PhotoFilter::rated, PhotoFormat::all, {"rated.JPEG"}},
        {PhotoFilter::marked, PhotoFormat::all, {"marked.png"}},
        {PhotoFilter::edited, PhotoFormat::all, {"edited.tif", "erased.webp"}},
        {PhotoFilter::unedited,
         PhotoFormat::all,
         {"erased.webp", "marked.png", "other.bmp", "plain.jpg", "rated.JPEG", "scan.TIFF"}},
        {PhotoFilter::all, PhotoFormat::jpeg, {"plain.jpg", "rated.JPEG"}},
        {PhotoFilter::all, PhotoFormat::other, {"edited.tif", "erased.webp", "marked.png", "other.bmp", "scan.TIFF"}},
        {PhotoFilter::unedited, PhotoFormat::jpeg, {"plain.jpg", "rated.JPEG"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((photoFilterText(c.filter) + " " + photoFormatText(c.format)).toStdString());
        // Filter and format are both given each time. A field left out would keep its value from
        // the case before.
        EXPECT_EQ(shown({.filter = c.filter, .format = c.format}), c.expected);
    }
}

TEST_F(LibraryViewTest, SortsByTimeOrName)
{
    // No sort has been chosen yet, so the newest comes first: rated.JPEG was added a minute after
    // plain.jpg.
    library_.setView({.format = PhotoFormat::jpeg});
    EXPECT_EQ(names(library_.visible()), QStringList({"rated.JPEG", "plain.jpg"}));
    // Names only the sort; the format set above stays in force.
    library_.setView({.sort = PhotoSort::oldest});
    EXPECT_EQ(names(library_.visible()), QStringList({"plain.jpg", "rated.JPEG"}));
    EXPECT_EQ(library_.format(), PhotoFormat::jpeg);

    // Added as c, B, a, so neither time order could give the expected list. B.jpg between a.jpg
    // and c.jpg shows that case is ignored; plain byte order would put it first.
    library_.add("/q/c.jpg");
    library_.add("/q/B.jpg");
    library_.add("/q/a.jpg");
    library_.setView({.sort = PhotoSort::name});
    EXPECT_EQ(names(library_.visible()), QStringList({"a.jpg", "B.jpg", "c.jpg", "plain.jpg", "rated.JPEG"}));
}

TEST_F(LibraryFolderTest, ImportCopiesOutsideFilesUnderFreeNames)
{
    // IMG_1 and IMG_1-1 are both taken, so the import has to count on to IMG_1-2 and must
    // overwrite neither.
    makeFile(photosDir() + "/IMG_1.jpg", at(1), "old");
    makeFile(photosDir() + "/IMG_1-1.jpg", at(2), "older");
    makeFile(pathIn("camera/IMG_1.jpg"), at(3), "new");
    makeFile(pathIn("camera/readme.txt"));
    open(photosDir());

    // The text file comes first in the list, so this also shows that a skipped file does not stop
    // the ones after it.
    lumivare::testing::await(library_.importFiles({pathIn("camera/readme.txt"), pathIn("camera/IMG_1.jpg")}));

    EXPECT_EQ(names(library_.photos()), QStringList({"IMG_1-2.jpg", "IMG_1-1.jpg", "IMG_1.jpg"}));
    EXPECT_EQ(readBytes(photosDir() + "/IMG_1-2.jpg"), "new");
    EXPECT_EQ(readBytes(photosDir() + "/IMG_1.jpg"), "old");
    EXPECT_FALSE(QFile::exists(photosDir() + "/readme.txt"));
    EXPECT_EQ(library_.selectedPath(), photosDir() + "/IMG_1-2.jpg");
}

TEST_F(LibraryFolderTest, ImportingAPhotoOfTheLibraryKeepsItsState)
{
    makeFile(photosDir() + "/a.jpg", at(1));
    makeFile(photosDir() + "/b.jpg", at(2));
    open(photosDir());
    // Kept to show later that the import left this very object in place and did not put a fresh
    // one there, as add would.
    const PhotoPtr a = photo("a.jpg");
    library_.setAdjustments(*a, Adjustments{.contrast = 0.3}, "Contrast");
    library_.setRating(*a, 5);
    makeFile(photosDir() + "/dropped-in.png", at(3)); // in the folder, not yet in the library

    // The extra "/./" spells the same file differently. Unless the path is normalized before it is
    // looked up, a.jpg would pass for an outside file.
    lumivare::testing::await(library_.importFiles({photosDir() + "/./a.jpg", photosDir() + "/dropped-in.png"}));

    EXPECT_EQ(photo("a.jpg"), a);
    EXPECT_EQ(a->rating, 5);
    EXPECT_EQ(a->adjustments, (Adjustments{.contrast = 0.3}));
    // a.jpg stays last: importing a known photo does not move it to the top. The file that was
    // already in the folder joins under its own name.
    EXPECT_EQ(names(library_.photos()), QStringList({"dropped-in.png", "b.jpg", "a.jpg"}));
    EXPECT_EQ(QDir(photosDir()).entryList(QDir::Files).size(), 3); // nothing copied
}

TEST_F(LibraryFolderTest, ImportWithoutAFolderDoesNothing)
{
    makeFile(pathIn("camera/a.jpg"));
    // With no folder open there is nowhere to copy to. The import still has to finish, without an
    // error and without adding the outside path.
    lumivare::testing::await(library_.importFiles({pathIn("camera/a.jpg")}));
    EXPECT_TRUE(library_.photos().isEmpty());
}

} // namespace
