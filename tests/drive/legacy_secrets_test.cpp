// A refresh token that an earlier version kept in the preferences leaves them at the start also
// in a build without desktop sign-in, once the credential store holds it.
#include "drive/drive_rig.h"

#include "cloud/drive/desktop_google_auth.h"

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// Gives an empty array when the file cannot be opened, so a search in the result then finds
// nothing.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class LegacySecretsTest : public DriveRig {};

TEST_F(LegacySecretsTest, TheRefreshTokenMovesToTheStoreWithoutADesktopSignIn)
{
    struct Case {
        const char *what;
        bool storeWorks;
        std::optional<QString> alreadyStored;
        bool leavesPreferences;
        QString storedAfter;
    };
    // A token already in the store wins over the one in the preferences, which is removed all the
    // same. If the store fails, the preferences keep theirs, as it would otherwise be lost.
    const std::vector<Case> cases{
        {"moved", true, std::nullopt, true, "legacy-refresh"},
        {"the store had its own", true, QString("newer-refresh"), true, "newer-refresh"},
        {"the store fails", false, std::nullopt, false, ""},
    };
    for (const Case &c : cases) {
        MemoryCredentialStore store;
        if (c.alreadyStored)
            store.put(kDesktopRefreshTokenKey, *c.alreadyStored);
        store.setUnavailable(!c.storeWorks);
        preferences.setText(kDesktopRefreshTokenKey, "legacy-refresh");
        // The empty config means no desktop sign-in, so desktop() is null, yet load still has to
        // move the token.
        DriveUploader uploader(transport, store, clock, DesktopGoogleConfig{});
        await(uploader.load(preferences));
        // The next checks read the file itself, so pending changes must be written first.
        preferences.sync();

        EXPECT_EQ(preferences.contains(kDesktopRefreshTokenKey), !c.leavesPreferences) << c.what;
        EXPECT_EQ(readFile(preferences.filePath()).contains("legacy-refresh"), !c.leavesPreferences) << c.what;
        EXPECT_EQ(store.items().value(kDesktopRefreshTokenKey), c.storedAfter) << c.what;
        EXPECT_EQ(uploader.desktop(), nullptr) << c.what;
        // The store is new for each case but the preferences are shared, and the failing case
        // leaves its token there.
        preferences.remove(kDesktopRefreshTokenKey);
    }
}

// make() without the desktop sign-in stores no credentials, so any count above zero would come
// from the uploader.
TEST_F(LegacySecretsTest, NothingIsAskedOfTheStoreWhenThePreferencesHoldNoToken)
{
    auto uploader = make();
    load(*uploader);
    EXPECT_EQ(credentials.readCount(), 0);
    EXPECT_EQ(credentials.writeCount(), 0);
}

} // namespace
