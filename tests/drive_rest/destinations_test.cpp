/*
 * Runs the REST client against a fake Drive and checks which folder a file ends up in. A test lays
 * out folders, calls the client and compares the returned id with the fake's items, and often with
 * its request log, so needless requests show up too. A target's named folders come first, then
 * subfolders of its own folder; without a target the active folder is considered, and the root is
 * the fallback. Where a test installs its own queue hooks, they work on local variables by
 * reference, so the client must not call them after the test body ends.
 */
#include "drive_rest_fixture.h"

#include "cloud/drive/drive_errors.h"
#include "support/case_name.h"

namespace lumivare::testing {
namespace {

class DestinationsTest : public DriveRestTest {
protected:
    // Finding none or several is reported but does not stop the test, because ASSERT cannot be
    // used in a function that returns a value. The empty id for "none" avoids reading the first
    // item of an empty list.
    QString onlyFolderNamed(const QString &name)
    {
        const QList<FakeGoogleDrive::Item> found = drive.named(name);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.isEmpty() ? QString() : found.first().id;
    }
};

TEST_F(DestinationsTest, TheFolderQueryQuotesTheName)
{
    EXPECT_EQ(DriveRestClient::folderQuery(QStringLiteral("Tom's \\ shots"), QStringLiteral("root-1")),
              "name = 'Tom\\'s \\\\ shots' and mimeType = 'application/vnd.google-apps.folder' and trashed = false "
              "and 'root-1' in parents");
    // Without a parent the "in parents" condition is left out.
    EXPECT_EQ(DriveRestClient::folderQuery(QStringLiteral("Lumivare"), std::nullopt),
              "name = 'Lumivare' and mimeType = 'application/vnd.google-apps.folder' and trashed = false");
}

TEST_F(DestinationsTest, AFolderIsFoundThenCachedThenMadeAgainOnceTrashed)
{
    const QString parent = drive.addFolder(QStringLiteral("Session"));
    // The same name under another parent must not be taken for the wanted folder.
    drive.addFolder(QStringLiteral("Tom's shots"), drive.addFolder(QStringLiteral("elsewhere")));
    const QString existing = drive.addFolder(QStringLiteral("Tom's shots"), parent);

    EXPECT_EQ(await(client->folder(QStringLiteral("Tom's shots"), parent)), existing);
    EXPECT_EQ(drive.requestsTo("POST", QStringLiteral("/drive/v3/files")).size(), 0);

    // Clearing the log makes the next count cover the second call alone.
    drive.clearRequests();
    EXPECT_EQ(await(client->folder(QStringLiteral("Tom's shots"), parent)), existing);
    ASSERT_EQ(drive.requests().size(), 1); // only the check of the cached id
    EXPECT_EQ(drive.requests()[0].path, "/drive/v3/files/" + existing);

    // The cached id now fails its check, so the client makes a new folder under the same parent.
    drive.trash(existing);
    const QString made = await(client->folder(QStringLiteral("Tom's shots"), parent));
    EXPECT_NE(made, existing);
    EXPECT_TRUE(drive.item(made)->isFolder());
    EXPECT_EQ(drive.item(made)->parents, QStringList{parent});

    drive.clearRequests();
    EXPECT_EQ(await(client->folder(QStringLiteral("Tom's shots"), parent)), made);
    // One request again means that the new id has replaced the trashed one in the cache.
    EXPECT_EQ(drive.requests().size(), 1);
}

TEST_F(DestinationsTest, TheCacheGoesThroughTheQueuesHooks)
{
    // The cache starts with an id that the fake does not know. The client must check it, make the
    // root and store the new id under the same key.
    QMap<QString, QString> stored{{QStringLiteral("Lumivare"), QStringLiteral("deleted-root")}};
    DriveQueueHooks hooks;
    hooks.cachedFolder = [&](const QString &key) -> std::optional<QString> {
        return stored.contains(key) ? std::optional<QString>(stored.value(key)) : std::nullopt;
    };
    hooks.cacheFolder = [&](const QString &key, const QString &id) { stored.insert(key, id); };
    client->setHooks(std::move(hooks));

    const QString root = await(client->rootFolderId());

    EXPECT_EQ(root, onlyFolderNamed(QStringLiteral("Lumivare")));
    EXPECT_EQ(stored.value(QStringLiteral("Lumivare")), root);
}

// The two flags tell which root folders exist before the client is asked.
struct RootCase {
    const char *name;
    bool current;
    bool legacy;
};

class RootTest : public DestinationsTest, public ::testing::WithParamInterface<RootCase> {};

// With neither folder a root is made. An earlier folder alone is renamed and keeps its id, so its
// contents stay reachable. If both exist, the current one is used and the earlier one is left as
// it is.
TEST_P(RootTest, TheRootIsTheCurrentFolderOrTheRenamedEarlierOne)
{
    const std::optional<QString> current =
        GetParam().current ? std::optional<QString>(drive.addFolder(QStringLiteral("Lumivare"))) : std::nullopt;
    const std::optional<QString> legacy =
        GetParam().legacy ? std::optional<QString>(drive.addFolder(QStringLiteral("Zelk Studio"))) : std::nullopt;

    const QString root = await(client->rootFolderId());

    EXPECT_EQ(onlyFolderNamed(QStringLiteral("Lumivare")), root);
    if (current) {
        EXPECT_EQ(root, *current);
    } else if (legacy) {
        EXPECT_EQ(root, *legacy);
    }
    // Only "both" gives 1. In "legacy" the old name is gone after the rename, and in the other two
    // cases it was not there.
    EXPECT_EQ(drive.named(QStringLiteral("Zelk Studio")).size(), current && legacy ? 1 : 0);
    // Asking again must find the same root and not make a second one.
    EXPECT_EQ(await(client->rootFolderId()), root);
}

INSTANTIATE_TEST_SUITE_P(Roots, RootTest,
                         ::testing::Values(RootCase{"none", false, false}, RootCase{"legacy", false, true},
                                           RootCase{"both", true, true}, RootCase{"current", true, false}),
                         CaseName());

TEST_F(DestinationsTest, LinkSharingTwiceMakesOnePermissionAndOffRemovesIt)
{
    const QString shared = drive.addFolder(QStringLiteral("Session"));

    await(client->setLinkSharing(shared, true));
    await(client->setLinkSharing(shared, true));

    ASSERT_EQ(drive.item(shared)->permissions.size(), 1);
    EXPECT_EQ(drive.item(shared)->permissions[0].type, "anyone");
    EXPECT_EQ(drive.item(shared)->permissions[0].role, "reader");
    // The second call must see the existing permission, so only one POST is sent.
    EXPECT_EQ(drive.requestsTo("POST", "/drive/v3/files/" + shared + "/permissions").size(), 1);

    await(client->setLinkSharing(shared, false));
    EXPECT_TRUE(drive.item(shared)->permissions.isEmpty());
    EXPECT_EQ(client->folderLink(QStringLiteral("abc")), "https://drive.example.test/drive/folders/abc");
}

TEST_F(DestinationsTest, NamedOrderFoldersAreUsedWithoutAnyQuery)
{
    DriveTarget target;
    target.account = QStringLiteral("kiosk");
    target.originals = QStringLiteral("o-1");
    target.edited = QStringLiteral("e-1");
    target.videos = QStringLiteral("v-1");
    target.previews = QStringLiteral("pv-1");

    // The three flags stand for edited, preview and video, in this order. With none set the file
    // goes to the originals, and preview wins over edited, as the fourth call shows.
    EXPECT_EQ(await(client->parentFor(target, false, false, false)), "o-1");
    EXPECT_EQ(await(client->parentFor(target, true, false, false)), "e-1");
    EXPECT_EQ(await(client->parentFor(target, false, false, true)), "v-1");
    EXPECT_EQ(await(client->parentFor(target, true, true, false)), "pv-1");
    // The ids are used as given, without asking Drive whether the folders exist.
    EXPECT_TRUE(drive.requests().isEmpty());

    target.previews.reset();
    // An order without a preview folder is an error. The client does not fall back to another
    // folder.
    EXPECT_THROW(await(client->parentFor(target, false, true, false)), DriveHttpError);
}

TEST_F(DestinationsTest, AnEventWithoutEditedFolderGetsASubfolderOfItsFolder)
{
    DriveTarget target;
    target.account = QStringLiteral("kiosk");
    // The event folder is real here, because the client has to make a subfolder in it.
    target.id = drive.addFolder(QStringLiteral("Event"));
    target.originals = QStringLiteral("o-1");

    const QString edited = await(client->parentFor(target, true, false, false));

    EXPECT_EQ(drive.item(edited)->name, "Ảnh đã chỉnh");
    EXPECT_EQ(drive.item(edited)->parents, QStringList{*target.id});
}

TEST_F(DestinationsTest, AGoneSessionFolderIsMadeAgainUnderTheRootAndReported)
{
    std::vector<std::pair<QString, QString>> linked;
    DriveQueueHooks hooks;
    // The linker is told the name and new id of a folder made in place of a gone one, so the
    // queue's side can learn of the change.
    hooks.linker = [&](const QString &name, const QString &id) { linked.emplace_back(name, id); };
    client->setHooks(std::move(hooks));
    DriveTarget target;
    // The fake has no item with this id. The client goes by the name instead and makes the session
    // folder under the root, then "Video" inside it.
    target.id = QStringLiteral("deleted-session");
    target.name = QStringLiteral("Booth 12");

    const QString video = await(client->parentFor(target, false, false, true));

    const QString root = onlyFolderNamed(QStringLiteral("Lumivare"));
    const QString session = onlyFolderNamed(QStringLiteral("Booth 12"));
    EXPECT_EQ(drive.item(session)->parents, QStringList{root});
    EXPECT_EQ(drive.item(video)->name, "Video");
    EXPECT_EQ(drive.item(video)->parents, QStringList{session});
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(linked[0], std::make_pair(QStringLiteral("Booth 12"), session));
}

TEST_F(DestinationsTest, ATrashedActiveFolderIsClearedAndFilesGoUnderTheRoot)
{
    std::optional<DriveFolder> active = DriveFolder{drive.addFolder(QStringLiteral("Old session")), "Old session", {}};
    drive.trash(active->id);
    DriveQueueHooks hooks;
    hooks.activeFolder = [&] { return active; };
    hooks.setActiveFolder = [&](std::optional<DriveFolder> chosen) { active = chosen; };
    client->setHooks(std::move(hooks));

    // The video flag is set, but without a target the file goes to "Ảnh gốc" directly under the
    // root, not to a "Video" folder as for a session.
    const QString originals = await(client->parentFor(std::nullopt, false, false, true));

    // The client clears the choice through setActiveFolder, so later files do not run into the
    // trashed folder again.
    EXPECT_FALSE(active);
    EXPECT_EQ(drive.item(originals)->name, "Ảnh gốc");
    EXPECT_EQ(drive.item(originals)->parents, QStringList{onlyFolderNamed(QStringLiteral("Lumivare"))});
}

TEST_F(DestinationsTest, CreateFolderMakesATrimmedFolderUnderTheRoot)
{
    const DriveFolder made = await(client->createFolder(QStringLiteral("  Wedding  ")));

    EXPECT_EQ(made.name, "Wedding");
    // Stops the test here if the folder is unknown, since the next line dereferences the item.
    ASSERT_NE(drive.item(made.id), nullptr);
    EXPECT_EQ(drive.item(made.id)->parents, QStringList{onlyFolderNamed(QStringLiteral("Lumivare"))});
    EXPECT_TRUE(made.createdTime.has_value());
}

// Drive still answers for a trashed item, so a successful lookup is not enough and the trashed
// state counts too. An unknown id gives false and does not throw.
TEST_F(DestinationsTest, ExistsIsFalseForGoneAndTrashedItems)
{
    const QString kept = drive.addFolder(QStringLiteral("kept"));
    const QString trashed = drive.addFolder(QStringLiteral("trashed"));
    drive.trash(trashed);

    EXPECT_TRUE(await(client->exists(kept)));
    EXPECT_FALSE(await(client->exists(trashed)));
    EXPECT_FALSE(await(client->exists(QStringLiteral("never-there"))));
}

} // namespace
} // namespace lumivare::testing
