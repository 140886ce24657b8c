/*
 * Pins down the rules that need neither a site nor an event loop: how two versions are ordered,
 * how notes become points, which fields survive being stored, and what a checksum must look like.
 * The version table runs through one parameterized test, and the rest call the functions directly
 * on values built in place.
 */
#include "cloud/update/app_update.h"
#include "cloud/update/update_check.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace lumivare {
namespace {

struct VersionCase {
    const char *a;
    const char *b;
    // The expected sign of comparing a with b.
    int order; // -1, 0, 1
};

class CompareVersions : public ::testing::TestWithParam<VersionCase> {};

TEST_P(CompareVersions, OrdersLikeTheMaker)
{
    const VersionCase c = GetParam();
    const int result = UpdateCheck::compareVersions(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
    // Reduces the result to -1, 0 or 1, so compareVersions() may return any positive or negative
    // number.
    EXPECT_EQ((result > 0) - (result < 0), c.order) << c.a << " vs " << c.b;
    // Swapping the arguments must flip the sign, and equal versions must stay equal.
    const int reverse = UpdateCheck::compareVersions(QString::fromUtf8(c.b), QString::fromUtf8(c.a));
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.order);
}

// Parts compare as numbers, so 1.10 is above 1.9, and a missing part counts as zero, so 1.2 equals
// 1.2.0. Suffixes after + or - do not count, outer blanks are ignored, and "v2" ranks below 1.0.
INSTANTIATE_TEST_SUITE_P(Cases, CompareVersions,
                         ::testing::Values(VersionCase{"2.0.0+16", "2.0.0+15", 0},
                                           VersionCase{"2.0.0-beta", "2.0.0", 0}, VersionCase{"1.10", "1.9", 1},
                                           VersionCase{"1.10.0", "1.9.9", 1}, VersionCase{"1.2", "1.2.0", 0},
                                           VersionCase{"v2", "1.0", -1}, VersionCase{" 3.1 ", "3.0.9", 1},
                                           VersionCase{"1.0.1", "1.0", 1}));

TEST(AppUpdatePoints, SplitsAtLinesAndSemicolonsFollowedByBlanks)
{
    AppUpdate update;
    update.notes = QStringLiteral("Faster export; New looks.\nFixes;\n\n  ;  ");
    // The full stop after "New looks" is dropped, and the empty pieces between the last separators
    // give no points.
    EXPECT_EQ(update.points(), (QStringList{"Faster export", "New looks", "Fixes"}));
    update.notes = QStringLiteral("a;b");
    EXPECT_EQ(update.points(), QStringList{"a;b"});
}

TEST(AppUpdateRecord, KeepsVersionAddressNotesAndPictureOnly)
{
    AppUpdate update{QStringLiteral("2.1"),
                     QUrl("https://example.org/a.tar.gz"),
                     QStringLiteral("One"),
                     QUrl("https://example.org/p.png"),
                     QString(64, u'a'),
                     QByteArray(64, 'x'),
                     true};
    const std::optional<AppUpdate> back = AppUpdate::fromJson(update.toJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->version, update.version);
    EXPECT_EQ(back->url, update.url);
    EXPECT_EQ(back->notes, update.notes);
    EXPECT_EQ(back->image, update.image);
    // These three were set above, so their absence shows that the record leaves them out.
    EXPECT_FALSE(back->sha);
    EXPECT_FALSE(back->signature);
    EXPECT_FALSE(back->force);

    // A numeric version, a missing address and a value that is no object each give no update.
    EXPECT_FALSE(AppUpdate::fromJson(QJsonObject{{"version", 2}, {"url", "x"}}));
    EXPECT_FALSE(AppUpdate::fromJson(QJsonObject{{"version", "2"}}));
    EXPECT_FALSE(AppUpdate::fromJson(QJsonValue(QStringLiteral("2"))));
}

TEST(UpdateChecksum, AcceptsOnlySixtyFourLowercaseHexDigits)
{
    EXPECT_TRUE(validSha(QString(64, u'f')));
    // One digit short, then upper case, then the first letter past the hex digits.
    EXPECT_FALSE(validSha(QString(63, u'f')));
    EXPECT_FALSE(validSha(QString(64, u'F')));
    EXPECT_FALSE(validSha(QString(64, u'g')));
}

} // namespace
} // namespace lumivare
