/*
 * Checks the QR encoder from outside, through the size and the dark modules of its result: the
 * version chosen for a text, the corner patterns, the length limit and the effect of a different
 * text.
 */
#include "qr/qr_code.h"

#include <gtest/gtest.h>

namespace lumivare {
namespace {

TEST(QrCode, TakesTheSmallestVersionAtLevelM)
{
    // Level M holds 14 bytes in version 1, 26 in version 2 and 42 in version 3.
    const struct {
        // A symbol is 17 + 4 × version modules wide, so size() reveals the version: 21 for version
        // 1, 33 for version 4. Each capacity is tried at its limit and one byte above.
        qsizetype bytes;
        int size;
    } cases[] = {{1, 21}, {14, 21}, {15, 25}, {26, 25}, {27, 29}, {42, 29}, {43, 33}};
    for (const auto &c : cases)
        EXPECT_EQ(QrCode::encode(QString(c.bytes, QLatin1Char('a'))).size(), c.size) << c.bytes;
    // Digits pack tighter than bytes.
    EXPECT_EQ(QrCode::encode(QString(34, QLatin1Char('7'))).size(), 21);
}

TEST(QrCode, HasItsFinderPatternsInThreeCorners)
{
    const QrCode code = QrCode::encode(QStringLiteral("https://drive.example/f/1"));
    const int n = code.size();
    const auto finderAt = [&](int top, int left) {
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 7; ++c) {
                // Dark modules are the outer ring and the 3 by 3 centre; the ring between them
                // must be light, so every module is compared and not just the dark ones.
                const bool ring = r == 0 || r == 6 || c == 0 || c == 6;
                const bool centre = r >= 2 && r <= 4 && c >= 2 && c <= 4;
                if (code.isDark(top + r, left + c) != (ring || centre))
                    return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(finderAt(0, 0));
    EXPECT_TRUE(finderAt(0, n - 7));
    EXPECT_TRUE(finderAt(n - 7, 0));
    EXPECT_FALSE(finderAt(n - 7, n - 7)) << "the fourth corner has none";
    // Positions outside the grid read as light instead of failing.
    EXPECT_FALSE(code.isDark(-1, 0));
    EXPECT_FALSE(code.isDark(0, n));
}

TEST(QrCode, RefusesATextTooLongForAnyVersion)
{
    // 2331 bytes is the most that version 40 holds at level M, with 17 + 4 × 40 = 177 modules a
    // side.
    EXPECT_THROW(QrCode::encode(QString(2400, QLatin1Char('a'))), QrCodeError);
    EXPECT_EQ(QrCode::encode(QString(2331, QLatin1Char('a'))).size(), 177);
}

TEST(QrCode, DiffersWithItsText)
{
    const QrCode a = QrCode::encode(QStringLiteral("link one"));
    const QrCode b = QrCode::encode(QStringLiteral("link two"));
    bool differs = false;
    // Both texts have 8 characters and so the same size, which lets one loop index both grids.
    for (int r = 0; r < a.size(); ++r)
        for (int c = 0; c < a.size(); ++c)
            differs = differs || a.isDark(r, c) != b.isDark(r, c);
    EXPECT_TRUE(differs);
}

} // namespace
} // namespace lumivare
