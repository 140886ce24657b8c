/*
 * Checks how free text becomes a file name: refused characters turn into blanks, the ends are
 * trimmed and the length is capped.
 */
#include "base/safe_name.h"

#include <gtest/gtest.h>

using namespace lumivare;

TEST(SafeName, MakesATextFitForAFileName)
{
    // Dots and blanks are taken off both ends together, so "../../etc/passwd" ends as "etc
    // passwd", and a text of nothing else gives an empty name.
    const std::pair<QString, QString> cases[] = {
        {"Anna & Ben", "Anna & Ben"},
        {"a\\b/c:d*e?f\"g<h>i|j", "a b c d e f g h i j"},
        {"tab\there\nnew\x7f"
         "end",
         "tab here new end"},
        {"Anna's party", QString::fromUtf8("Anna’s party")},
        {"  ..hidden. name..  ", "hidden. name"},
        {"../../etc/passwd", "etc passwd"},
        {" . .. ", ""},
        {"", ""},
    };
    for (const auto &[text, safe] : cases)
        EXPECT_EQ(safeName(text), safe) << text.toStdString();
}

TEST(SafeName, KeepsAtMost60CodePoints)
{
    const QString emoji = QString::fromUtf8("😀"); // two UTF-16 units, one code point
    EXPECT_EQ(safeName(QString(61, 'x')), QString(60, 'x'));
    EXPECT_EQ(safeName(emoji.repeated(61)), emoji.repeated(60));
    // Cut inside a run of blanks: the trailing blank goes again.
    EXPECT_EQ(safeName(QString(59, 'x') + " yz"), QString(59, 'x'));
}
