/*
 * Pins how two value types are read from plain number lists in which the position alone tells what
 * a number means. Both are read with fromList and compared again after toList, but a wrong count
 * ends differently: FractionRect gives nullopt, LabStats throws std::invalid_argument.
 */
#include "engine/model/fraction_rect.h"
#include "engine/model/lab_stats.h"

#include <gtest/gtest.h>

namespace lumivare {
namespace {

TEST(FractionRect, ReadsOnlyAFourNumberForm)
{
    const struct {
        QList<double> stored;
        std::optional<FractionRect> read;
    } cases[] = {
        {{0.1, 0.2, 0.5, 0.25}, FractionRect{0.1, 0.2, 0.5, 0.25}},
        {{}, std::nullopt},
        {{0.1, 0.2, 0.5}, std::nullopt},
        {{0.1, 0.2, 0.5, 0.25, 0.3}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.size());
        EXPECT_EQ(FractionRect::fromList(c.stored), c.read);
        if (c.read) {
            EXPECT_EQ(c.read->toList(), c.stored);
        }
    }
    // The last two numbers are a size, not a corner: right is 0.1 + 0.5, bottom 0.2 + 0.25,
    // centreX 0.1 + 0.5 / 2.
    const FractionRect rect{0.1, 0.2, 0.5, 0.25};
    EXPECT_DOUBLE_EQ(rect.right(), 0.6);
    EXPECT_DOUBLE_EQ(rect.bottom(), 0.45);
    EXPECT_DOUBLE_EQ(rect.centreX(), 0.35);
}

TEST(LabStats, KeepsTheStoredOrderAndRefusesAnyOtherCount)
{
    const QList<double> stored = {60, 20, 5, 8, 10.25, 12};
    const LabStats stats = LabStats::fromList(stored);
    EXPECT_EQ(stats, (LabStats{.meanL = 60, .devL = 20, .meanA = 5, .devA = 8, .meanB = 10.25, .devB = 12}));
    EXPECT_EQ(stats.toList(), stored);
    for (const QList<double> &wrong : {QList<double>{}, QList<double>{60, 20, 5, 8, 10}, stored + QList<double>{1}})
        EXPECT_THROW(LabStats::fromList(wrong), std::invalid_argument) << wrong.size();
}

} // namespace
} // namespace lumivare
