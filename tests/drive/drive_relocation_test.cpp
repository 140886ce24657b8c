// The queue's side of moved order folders, and the hooks through which the REST client reaches
// the queue's destinations.
#include "drive/drive_rig.h"

#include "base/errors.h"
#include "cloud/drive/drive_entry.h"
#include "cloud/drive_rest/queue_hooks.h"

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// Uploads here go through the scripted transport, while the account's relocate hook decides which
// orders have moved. The hook logs its calls in asked, so a test can tell "asked and not moved"
// from "not asked".
class DriveRelocationTest : public DriveRig {
protected:
    // A kiosk account whose backend moved the folders of order A1 only.
    DriveAccount movingAccount()
    {
        DriveAccount account = kioskAccount();
        // The hook captures the fixture, so the account must not be used after the test object is
        // gone. An empty result means "not moved", and the uploader then returns the target it was
        // given.
        account.relocate = [this](const DriveTarget &target, bool missing) -> QCoro::Task<std::optional<DriveTarget>> {
            asked.push_back({target.route.value_or(QString()), missing});
            // An optional without a value is unequal to any string, so a target without a route
            // counts as not moved too.
            if (target.route != QStringLiteral("A1"))
                co_return std::nullopt;
            // Only the id changes. Name, account and route stay, which lets the test build the
            // expected queue text from the returned target.
            DriveTarget moved = target;
            moved.id = QStringLiteral("folder-A1-moved");
            co_return moved;
        };
        return account;
    }

    std::vector<std::pair<QString, bool>> asked;
};

TEST_F(DriveRelocationTest, AMovedOrderRewritesItsQueuedEntriesAndRoutesOnly)
{
    const QString a = file("order/a.jpg");
    const QString b = file("other/b.jpg");
    const QString forA = DriveEntry::originalText(a, kioskTarget("A1"));
    const QString forB = DriveEntry::originalText(b, kioskTarget("B2"));
    // The entries are in the preferences before load, so they reach the queue as they would after
    // a restart.
    preferences.setTexts("drive.queue", {forA, forB});
    auto uploader = make();
    load(*uploader);
    uploader->setRoute(folder("order"), kioskTarget("A1"));
    uploader->setRoute(folder("other"), kioskTarget("B2"));
    uploader->setAccount("kiosk", movingAccount());
    // Keep both entries queued: every upload fails for now.
    for (const char *name : {"a.jpg", "b.jpg"})
        for (int i = 0; i < 3; ++i)
            transport.fail(name, [] { throw NetworkError("offline"); });
    // The transport uses each scripted answer once and succeeds when none is left, which would
    // take the entry off the queue. The manual clock stands still, so no delayed retry uses up
    // answers here.
    lumivare::testing::drainEvents();

    const DriveTarget moved = await(uploader->relocated(kioskTarget("A1"), true));
    EXPECT_EQ(moved.id, QStringLiteral("folder-A1-moved"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (std::pair<QString, bool>{"A1", true}));

    const QStringList queue = uploader->queue();
    ASSERT_EQ(queue.size(), 2);
    // The lookup ignores position, because a failed upload puts its entry at the back.
    EXPECT_TRUE(queue.contains(DriveEntry::originalText(a, moved))) << queue.join(" | ").toStdString();
    EXPECT_TRUE(queue.contains(forB));
    // The rewrite has to be stored as well, or the next start would load the entry with the old
    // folder.
    EXPECT_EQ(preferences.texts("drive.queue").value_or(QStringList()), queue);
    EXPECT_EQ(uploader->routes().value(folder("order")).id, QStringLiteral("folder-A1-moved"));
    EXPECT_EQ(uploader->routes().value(folder("other")).id, QStringLiteral("folder-B2"));

    // Unmoved orders and targets without an account come back as they are.
    EXPECT_EQ(await(uploader->relocated(kioskTarget("B2"), false)).id, QStringLiteral("folder-B2"));
    DriveTarget session;
    session.id = QStringLiteral("session-folder");
    session.name = QStringLiteral("Session");
    EXPECT_EQ(await(uploader->relocated(session, true)).id, QStringLiteral("session-folder"));
    // A1 and B2 make two calls. The session target has no account, so there is no hook to ask.
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(DriveRelocationTest, TheClientsHooksReachTheQueuesDestinations)
{
    auto uploader = make();
    load(*uploader);
    QStringList linked;
    uploader->setLinker([&](const QString &name, const QString &id) { linked << name + "=" + id; });
    DriveQueueHooks hooks = queueHooks(*uploader);

    EXPECT_EQ(hooks.cachedFolder("Lumivare"), std::nullopt);
    hooks.cacheFolder("Lumivare", "root-1");
    EXPECT_EQ(hooks.cachedFolder("Lumivare"), QStringLiteral("root-1"));
    // A second uploader on the same preferences sees the id only if caching it also stored it.
    auto reloaded = make();
    load(*reloaded);
    EXPECT_EQ(reloaded->folderIds().value("Lumivare"), QStringLiteral("root-1")); // written through

    hooks.setActiveFolder(DriveFolder{"active-1", "Session", {}});
    ASSERT_TRUE(hooks.activeFolder().has_value());
    EXPECT_EQ(uploader->activeFolder()->id, QStringLiteral("active-1"));
    hooks.setActiveFolder(std::nullopt);
    EXPECT_FALSE(uploader->activeFolder().has_value());

    hooks.linker("Session", "made-1");
    EXPECT_EQ(linked, QStringList{"Session=made-1"});

    uploader.reset(); // the hooks outlive the queue without harm
    // root-1 was cached under this name, so the empty answer shows that the hook no longer reads
    // the destroyed queue. In the same way, relocated hands back its argument.
    EXPECT_EQ(hooks.cachedFolder("Lumivare"), std::nullopt);
    EXPECT_EQ(await(hooks.relocated(kioskTarget("A1"), true)).id, QStringLiteral("folder-A1"));
}

} // namespace
