/*
 * Follows an update from the offer document on a fake site, through the download and its checksum,
 * to the installer and the records in the preferences. A test puts a document and, where needed, a
 * file on the site, starts a check with run(), awaits check() and then looks at the stage, the
 * updates folder and the number of requests. Further run() calls within a test act as later
 * program starts, because site, folder and preferences carry over between them. The stall tests
 * move the clock by hand instead of waiting.
 */
#include "update_rig.h"

#include <QJsonDocument>

namespace lumivare::testing {
namespace {

// A file that cannot be opened reads as empty, so a comparison with expected bytes fails in the
// ordinary way.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the folders on the way. A failed ASSERT leaves only this helper; the calling test goes
// on with the failure recorded. The file is closed on return, so the bytes are on disk for the
// next reader.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

using UpdateCheckDownload = UpdateRig;

// Three starts share one updates folder: the first downloads, the second reuses the file, and the
// third finds it damaged and downloads again. The request count tells reuse from a repeated
// download, which look the same on disk.
TEST_F(UpdateCheckDownload, DownloadsOnceReusesAVerifiedArchiveAndRefetchesAMismatchingOne)
{
    site.setDocument(document("2.0.0", archivePath));
    // Two leftovers with different fates: the older version's archive is removed, while the
    // unfinished part with a foreign name stays.
    writeFile(updates() + "/Lumivare-1.9.0.tar.gz", "old version");
    writeFile(updates() + "/other.tar.gz.part", "unfinished");

    auto first = run();
    QList<double> progress;
    QObject::connect(first.get(), &UpdateCheck::changed, [&] { progress.append(first->progress()); });
    await(first->check());
    ASSERT_TRUE(first->available());
    EXPECT_TRUE(first->installable());
    EXPECT_EQ(first->stage(), UpdateStage::ready);
    EXPECT_EQ(first->installerPath(), updates() + "/Lumivare-2.0.0.tar.gz");
    EXPECT_EQ(contentOf(*first->installerPath()), archive);
    EXPECT_FALSE(QFile::exists(*first->installerPath() + ".part"));
    EXPECT_FALSE(QFile::exists(updates() + "/Lumivare-1.9.0.tar.gz"));
    EXPECT_TRUE(QFile::exists(updates() + "/other.tar.gz.part"));
    // Progress must end at exactly 1.0 and never step back on the way; equal neighbours are fine.
    EXPECT_EQ(progress.last(), 1.0);
    for (qsizetype i = 1; i < progress.size(); ++i)
        EXPECT_LE(progress[i - 1], progress[i]);
    EXPECT_EQ(site.requestsFor(archivePath), 1);

    // The next start finds the verified archive and does not fetch it again.
    auto second = run();
    await(second->check());
    EXPECT_EQ(second->stage(), UpdateStage::ready);
    EXPECT_EQ(site.requestsFor(archivePath), 1);

    // One that no longer matches is fetched again.
    writeFile(*second->installerPath(), "damaged");
    auto third = run();
    await(third->check());
    EXPECT_EQ(third->stage(), UpdateStage::ready);
    EXPECT_EQ(site.requestsFor(archivePath), 2);
    EXPECT_EQ(contentOf(*third->installerPath()), archive);

    // Install hands the archive with the offer's checksum and signature to the installer.
    await(third->install());
    EXPECT_EQ(third->stage(), UpdateStage::installing);
    ASSERT_EQ(installer->installs, 1);
    EXPECT_EQ(installer->last.path, *third->installerPath());
    EXPECT_EQ(installer->last.sha256, shaOf(archive));
    EXPECT_EQ(installer->last.signature, QByteArray(64, 's'));
    EXPECT_EQ(installer->last.version, "2.0.0"); // the installer holds the archive to it
    // Installing leaves a record of the offer in the preferences, from which a later start can
    // tell whether the update took effect.
    const auto pending =
        AppUpdate::fromJson(QJsonDocument::fromJson(preferences.text("update.pending")->toUtf8()).object());
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->version, "2.0.0");
}

TEST_F(UpdateCheckDownload, ArchiveThatDoesNotMatchItsChecksumFailsAndLeavesNothing)
{
    // The site serves only the first 1000 bytes, while the document still carries the checksum of
    // the whole archive.
    site.setFile(archivePath, archive.left(1000));
    site.setDocument(document("2.0.0", archivePath));
    auto check = run();
    await(check->check());
    EXPECT_EQ(check->stage(), UpdateStage::failed);
    EXPECT_FALSE(check->installerPath());
    // Hidden files are listed too, so a temporary file with a leading dot would also be noticed.
    EXPECT_TRUE(QDir(updates()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // An address the site has no file for ends in the same way: failed, with an empty folder.
    site.setDocument(document("2.0.0", "/files/gone.tar.gz"));
    auto missing = run();
    await(missing->check());
    EXPECT_EQ(missing->stage(), UpdateStage::failed);
    EXPECT_TRUE(QDir(updates()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // Only web addresses are fetched: a feed cannot make the program copy a local file.
    const QString local = temp.filePath("local.tar.gz");
    writeFile(local, archive);
    QJsonObject pointsAtDisk = document("2.0.0", archivePath);
    // toObject() gives a copy, so the changed platform entry has to be stored back into the
    // document. The local file holds the right bytes and would match the checksum, which leaves
    // its address as the reason for the failure.
    QJsonObject platform = pointsAtDisk["linux"].toObject();
    platform["url"] = QUrl::fromLocalFile(local).toString();
    pointsAtDisk["linux"] = platform;
    site.setDocument(pointsAtDisk);
    auto fromDisk = run();
    await(fromDisk->check());
    EXPECT_EQ(fromDisk->stage(), UpdateStage::failed);
    EXPECT_TRUE(QDir(updates()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Where the site stops answering, and after how many seconds without progress the download has to
// fail.
struct StallCase {
    FakeUpdateSite::Stall stall;
    int limitSeconds;
};

class UpdateCheckStall : public UpdateRig, public ::testing::WithParamInterface<StallCase> {};

// Each case is tried just below and just above its limit. For 30 seconds the clock goes to 29,
// where the download must still be running, and then to 31, where it must have failed.
TEST_P(UpdateCheckStall, LongerThanItsLimitFailsTheDownloadAndLeavesNoPart)
{
    const StallCase c = GetParam();
    site.setFile(archivePath, archive, c.stall);
    site.setDocument(document("2.0.0", archivePath));
    auto check = run();
    // Not awaited yet: the site is stalled, so the check can end only after the clock has been
    // moved.
    auto running = check->check();
    const bool inBody = c.stall == FakeUpdateSite::Stall::inBody;
    // The clock may move only once the stall is reached, or the time would count for an earlier
    // step. In the body that is at half the progress; before the head, when the server holds back
    // one response.
    ASSERT_TRUE(processEventsUntil([&] {
        return check->stage() == UpdateStage::downloading &&
               (inBody ? check->progress() >= 0.5 : site.server().heldHeads() == 1);
    }));
    const QString part = updates() + "/Lumivare-2.0.0.tar.gz.part";
    clock.advance(std::chrono::seconds(c.limitSeconds - 1));
    drainEvents();
    EXPECT_EQ(check->stage(), UpdateStage::downloading);
    clock.advance(std::chrono::seconds(2));
    ASSERT_TRUE(processEventsUntil([&] { return check->stage() == UpdateStage::failed; }));
    // Lets the check run to its end, so that its clean-up is done before the folder is looked at.
    await(std::move(running));
    EXPECT_FALSE(QFile::exists(part));
    EXPECT_FALSE(check->installerPath());
}

INSTANTIATE_TEST_SUITE_P(Limits, UpdateCheckStall,
                         ::testing::Values(StallCase{FakeUpdateSite::Stall::beforeHead, 30},
                                           StallCase{FakeUpdateSite::Stall::inBody, 60}));

// An address or version containing path parts, and the plain file name that must come out of it.
struct HostileCase {
    const char *served; // the archive's path at the site
    const char *version;
    const char *name; // the file's name in the updates folder
};

class UpdateCheckHostileName : public UpdateRig, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(UpdateCheckHostileName, StaysInsideTheUpdatesFolder)
{
    const HostileCase c = GetParam();
    // A file with the same name is planted in the support folder. Its contents and the folder's
    // listing show afterwards whether the download wrote there.
    const QString outside = temp.filePath("support/escaped.tar.gz");
    writeFile(outside, "keep me");
    site.setFile(QString::fromLatin1(c.served), archive);
    site.setDocument(document(QString::fromUtf8(c.version), QString::fromLatin1(c.served)));
    auto check = run();
    await(check->check());
    // Such a name does not stop the update: it is cut down to a plain file name and the download
    // goes on.
    ASSERT_EQ(check->stage(), UpdateStage::ready);
    EXPECT_EQ(*check->installerPath(), updates() + "/" + c.name);
    EXPECT_EQ(contentOf(outside), "keep me");
    EXPECT_EQ(QDir(temp.filePath("support")).entryList(QDir::Files), QStringList{"escaped.tar.gz"});
}

// "%2F" and "%5C" are an encoded slash and backslash, and only the part after them is kept. An
// address ending in "/files/" has no file name, so the version supplies it; "3.0/.." leaves
// nothing usable and the fixed name is taken.
INSTANTIATE_TEST_SUITE_P(Names, UpdateCheckHostileName,
                         ::testing::Values(HostileCase{"/files/..%2Fescaped.tar.gz", "2.0.0", "escaped.tar.gz"},
                                           HostileCase{"/files/", "3.0/../escaped.tar.gz", "escaped.tar.gz"},
                                           HostileCase{"/files/", "3.0/..", "Lumivare-update.tar.gz"},
                                           HostileCase{"/files/..%5Cescaped.tar.gz", "2.0.0", "escaped.tar.gz"}));

TEST_F(UpdateCheckDownload, OfferThatCannotInstallItselfIsShownButNeverDownloaded)
{
    // Each case spoils one condition for installing: the first three change the document, and the
    // last leaves it whole but lets the installer answer no.
    struct Case {
        const char *what;
        std::function<void(QJsonObject &)> change;
        bool canInstall;
    };
    const std::vector<Case> cases{
        {"no checksum",
         [](QJsonObject &d) {
             auto l = d["linux"].toObject();
             l.remove("sha256");
             d["linux"] = l;
         },
         true},
        {"short checksum",
         [](QJsonObject &d) {
             auto l = d["linux"].toObject();
             l["sha256"] = "abc";
             d["linux"] = l;
         },
         true},
        {"no signature",
         [](QJsonObject &d) {
             auto l = d["linux"].toObject();
             l.remove("sig");
             d["linux"] = l;
         },
         true},
        {"cannot install", [](QJsonObject &) {}, false},
    };
    for (const Case &c : cases) {
        // A fresh document for each case, so that changes do not add up.
        QJsonObject d = document("2.0.0", archivePath);
        c.change(d);
        site.setDocument(d);
        installer->answer = c.canInstall;
        auto check = run();
        await(check->check());
        ASSERT_TRUE(check->available()) << c.what;
        EXPECT_FALSE(check->installable()) << c.what;
        // The stage stays at none and not failed, because no download was even tried.
        EXPECT_EQ(check->stage(), UpdateStage::none) << c.what;
    }
    // Counted once after the loop, so it covers all four cases.
    EXPECT_EQ(site.requestsFor(archivePath), 0);
}

// A picture from elsewhere is dropped while the offer itself stays. The same holds for an offer
// read from a record, since that does not pass through the site's document.
TEST_F(UpdateCheckDownload, TheOffersPictureIsTakenOnlyFromTheWeb)
{
    const std::vector<std::pair<QString, bool>> images{
        {"https://maker.example/whats-new.png", true},
        {"file:///home/studio/.ssh/id_rsa", false},
        {"/etc/passwd", false},
        {"data:image/png;base64,AAAA", false},
    };
    for (const auto &[image, kept] : images) {
        QJsonObject d = document("2.0.0", archivePath);
        d["image"] = image;
        site.setDocument(d);
        auto check = run();
        await(check->check());
        ASSERT_TRUE(check->available()) << image.toStdString();
        EXPECT_EQ(check->available()->image.has_value(), kept) << image.toStdString();
        // Nor from the record kept while an update installs.
        const std::optional<AppUpdate> record = AppUpdate::fromJson(
            QJsonObject{{"version", "2.0.0"}, {"url", "https://maker.example/a.tar.gz"}, {"image", image}});
        ASSERT_TRUE(record);
        EXPECT_EQ(record->image.has_value(), kept) << image.toStdString();
    }
}

TEST_F(UpdateCheckDownload, NoOfferForTheSameVersionABadDocumentOrAWrongType)
{
    // The first two are well formed but not newer than the running version; in the third the
    // version is a number where a text is expected.
    const std::vector<std::pair<const char *, QJsonObject>> documents{
        {"same", document("1.0.0", archivePath)},
        {"older", document("0.9", archivePath)},
        {"wrong type", QJsonObject{{"version", 2}, {"linux", QJsonObject{{"url", "x"}}}}},
    };
    for (const auto &[what, d] : documents) {
        site.setDocument(d);
        auto check = run();
        await(check->check());
        EXPECT_FALSE(check->available()) << what;
    }
    // Valid JSON, but a list and not an object. The check finds no offer and still counts as
    // started.
    site.setDocumentText("[1, 2]");
    auto check = run();
    await(check->check());
    EXPECT_FALSE(check->available());
    EXPECT_TRUE(check->checkStarted());
}

// The third argument of document() marks the update as forced. The fake installer only counts its
// calls, so the version never changes and each later start finds the update still to be done.
TEST_F(UpdateCheckDownload, ForcedUpdateInstallsItselfOnLaterStartsAtMostThreeTimes)
{
    site.setDocument(document("2.0.0", archivePath, true));
    auto downloading = run();
    await(downloading->check());
    ASSERT_EQ(downloading->stage(), UpdateStage::ready);
    EXPECT_EQ(installer->installs, 0); // the run that downloads it waits for the user

    for (int start = 1; start <= 4; ++start) {
        auto later = run();
        await(later->check());
        // Starts 1 to 4 give 1, 2, 3 and 3 installs: the fourth start no longer tries.
        EXPECT_EQ(installer->installs, std::min(start, 3)) << "start " << start;
    }
    // The tries are counted per version and kept in the preferences, so the limit holds across
    // starts.
    EXPECT_EQ(preferences.text("update.autoTries"), R"({"2.0.0":3})");
    EXPECT_TRUE(preferences.contains("update.pending")); // the install has not taken effect
}

TEST_F(UpdateCheckDownload, WhatsNewIsOfferedOnceAfterAnUpdate)
{
    AppUpdate installed{QStringLiteral("2.0.0"), site.fileUrl(archivePath), QStringLiteral("Faster export; Fixes")};
    // Written by hand, as an earlier run that installed 2.0.0 would have left it.
    preferences.setText("update.pending", QJsonDocument(installed.toJson()).toJson());
    site.setDocument(document("2.0.0", archivePath));

    // The program now runs as the version in the record, which is how the check knows that the
    // update took effect.
    auto first = run("2.0.0");
    await(first->check());
    ASSERT_TRUE(first->whatsNew());
    // The notes are split at the semicolon, and the space after it is dropped.
    EXPECT_EQ(first->whatsNew()->points(), (QStringList{"Faster export", "Fixes"}));
    EXPECT_FALSE(preferences.contains("update.pending"));
    // Takes the news back and stores its version as seen. The pending record was already removed
    // by the check.
    await(first->whatsNewShown());
    EXPECT_FALSE(first->whatsNew());
    EXPECT_EQ(preferences.text("update.whatsNewSeen"), "2.0.0");

    auto second = run("2.0.0");
    await(second->check());
    EXPECT_FALSE(second->whatsNew());

    // An install that did not take effect keeps its record.
    AppUpdate newer{QStringLiteral("3.0.0"), site.fileUrl(archivePath), QStringLiteral("Later")};
    preferences.setText("update.pending", QJsonDocument(newer.toJson()).toJson());
    // The record names 3.0.0 but the program still runs as 2.0.0, so the record must stay.
    auto third = run("2.0.0");
    await(third->check());
    EXPECT_TRUE(preferences.contains("update.pending"));
}

} // namespace
} // namespace lumivare::testing
