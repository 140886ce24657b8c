// The studio account record as the backend sends it and as the kiosk keeps it.
#include "base/json_read.h"
#include "cloud/account/booth_account.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace lumivare;

namespace {

QJsonObject parsed(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

// The record moves its fields away from their defaults and gives the list flags both values, so a
// field lost on the way out or back shows up as a difference.
TEST(BoothAccountTest, TheStoredFormReadsBackTheSameRecord)
{
    BoothAccount full;
    full.kioskName = "Booth 1";
    full.email = "manager@example.com";
    full.name = "Studio Manager";
    full.studioName = "Lumi";
    full.driveConnected = true;
    full.driveEmail = "drive@example.com";
    full.driveReady = true;
    full.driveSetupUrl = "https://studio.example/drive";
    full.themes = {{"t1", "Warm", false}, {"t2", "", true}};
    full.themeStore = {{"s1", "Film", true, false}, {"s2", "Guest", false, true}};
    full.themeInUse = ThemeInUse{"t1", "s2"};
    EXPECT_EQ(BoothAccount::fromText(full.toText()), full);
    // The empty record checks that optional fields without a value stay that way.
    EXPECT_EQ(BoothAccount::fromText(BoothAccount().toText()), BoothAccount());

    BoothAccount nameless = full;
    nameless.email.reset(); // a name without an e-mail is not kept
    BoothAccount expected = nameless;
    expected.name.reset();
    EXPECT_EQ(BoothAccount::fromText(nameless.toText()), expected);
}

// Two degrees of strictness: an unusable entry within a list is skipped, while a section or field
// of the wrong type throws.
TEST(BoothAccountTest, ReadsTheBackendsAnswerAndSkipsWhatItCannotUse)
{
    const BoothAccount read = BoothAccount::fromJson(parsed(R"({
        "kiosk": {"name": "Booth 1"},
        "drive": {"connected": true},
        "themes": [{"id": "t1"}, {"name": "no id"}, 7, {"id": 3}, {"id": "t2", "name": 5, "shared": false}],
        "themeStore": [{"id": "s1"}, "s2"],
        "themeInUse": {"kiosk": "t1", "guest": 4}
    })"));
    EXPECT_EQ(read.kioskName, "Booth 1");
    // The answer has no account or studio section: the e-mail is then absent, but the studio name
    // is an empty string.
    EXPECT_EQ(read.email, std::nullopt);
    EXPECT_EQ(read.studioName, "");
    EXPECT_TRUE(read.driveConnected);
    EXPECT_FALSE(read.driveReady);
    // Two of five entries remain, those whose id is a string. t1 gets an empty name and shared
    // true by default; t2 loses its numeric name but keeps its false.
    EXPECT_EQ(read.themes, (QList<StudioTheme>{{"t1", "", true}, {"t2", "", false}}));
    EXPECT_EQ(read.themeStore, (QList<StoreTheme>{{"s1", "", true, false}}));
    // The guest value is a number, which drops the whole pair although the kiosk value is usable.
    EXPECT_EQ(read.themeInUse, std::nullopt);

    for (const char *broken : {R"({"kiosk": "Booth 1"})", R"({"account": []})", R"({"studio": {"name": 4}})",
                               R"({"drive": {"ready": "yes"}})", R"({"themes": {}})"}) {
        SCOPED_TRACE(broken);
        EXPECT_THROW(BoothAccount::fromJson(parsed(broken)), json::TypeError);
    }
    // An array is valid JSON but not a record, so it throws as well.
    EXPECT_THROW(BoothAccount::fromText("[]"), json::TypeError);
}
