/*
 * Builds a small name table for an enum at compile time and checks each way of reading it: name,
 * dotted text, label, description, the list of members and the parse from a name. The tests share
 * one constant table and one value without a row, so they also pin what comes back when nothing
 * matches.
 */
#include "base/enum_names.h"

#include <gtest/gtest.h>

using namespace lumivare;

namespace {

// Declared out of member order, so that a lookup by position would answer the wrong rows.
enum class Shade { light = 3, dark = 1, sepia = 7 };

// Only dark has a fourth text; the two shorter rows answer an empty description. The order of the
// rows is also the order in which values() lists the members.
constexpr auto kShades = enumNames<Shade>("Shade", {
                                                       {Shade::dark, "dark", "Dark", "Deep shadows"},
                                                       {Shade::light, "light", "Light"},
                                                       {Shade::sepia, "sepia", "Sépia"},
                                                   });

// An enum class without a stated type rests on int, so 5 is a valid Shade although no member has
// it.
const Shade kUnlisted = static_cast<Shade>(5);

TEST(EnumNames, AnswerEachRowByItsMemberNotItsPlace)
{
    const struct {
        Shade shade;
        const char *name;
        const char *text;
        QString label;
        QString description;
    } cases[] = {
        {Shade::dark, "dark", "Shade.dark", "Dark", "Deep shadows"},
        {Shade::light, "light", "Shade.light", "Light", ""},
        {Shade::sepia, "sepia", "Shade.sepia", QString::fromUtf8("Sépia"), ""},
        {kUnlisted, "", "Shade.", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kShades.name(c.shade), c.name);
        EXPECT_EQ(kShades.text(c.shade), c.text);
        EXPECT_EQ(kShades.label(c.shade), c.label);
        EXPECT_EQ(kShades.description(c.shade), c.description);
    }
    EXPECT_EQ(kShades.values(), (std::array<Shade, 3>{Shade::dark, Shade::light, Shade::sepia}));
}

TEST(EnumNames, AValueWithoutARowTakesTheFallbacksTexts)
{
    EXPECT_EQ(kShades.name(kUnlisted, Shade::light), "light");
    EXPECT_EQ(kShades.text(kUnlisted, Shade::light), "Shade.light");
    EXPECT_EQ(kShades.label(kUnlisted, Shade::dark), "Dark");
    EXPECT_EQ(kShades.description(kUnlisted, Shade::dark), "Deep shadows");
    // A listed value keeps its own.
    EXPECT_EQ(kShades.name(Shade::sepia, Shade::light), "sepia");
}

TEST(EnumNames, ReadsOnlyTheExactName)
{
    // Label, dotted text, a trailing blank and the member's number 1 are all refused: the match is
    // on the bare name, case included.
    const std::pair<QString, std::optional<Shade>> cases[] = {
        {"dark", Shade::dark},        {"sepia", Shade::sepia}, {"Dark", std::nullopt}, {"dark ", std::nullopt},
        {"Shade.dark", std::nullopt}, {"", std::nullopt},      {"1", std::nullopt},
    };
    for (const auto &[text, shade] : cases)
        EXPECT_EQ(kShades.fromName(text), shade) << text.toStdString();
}

} // namespace
