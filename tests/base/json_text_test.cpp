/*
 * Pins the exact bytes the JSON writer produces for reals, strings and nested values. Reals go
 * through a parameterised test that compares the text and then reads it back with Qt's parser; the
 * other tests compare whole texts, so key order, escapes and indentation are fixed too. Objects
 * are built by chained add calls and written either compact or indented.
 */
#include "base/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace lumivare;

struct RealCase {
    double value;
    const char *text;
};

class RealTextTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealTextTest, WritesTheShortestTextThatReadsBack)
{
    const RealCase c = GetParam();
    EXPECT_EQ(json::realText(c.value), QByteArray(c.text));
    // JSON has no form for NaN or infinity; both are written as null, which cannot be read back as
    // the same number.
    if (std::isfinite(c.value)) {
        // A QJsonDocument holds an array or an object, so the bare number is wrapped in brackets.
        const QJsonDocument back = QJsonDocument::fromJson("[" + json::realText(c.value) + "]");
        // -0.0 equals 0.0 here; the comparison of the texts above is what tells them apart.
        EXPECT_EQ(back.array().at(0).toDouble(), c.value);
    }
}

// The cases stand on both sides of the change to exponents: 1e-6 is written out as 0.000001 but
// 1e-7 is not, and 999999999999999900000.0 keeps its digits while 1e21 becomes 1e+21. Whole values
// keep ".0", which marks them as reals.
INSTANTIATE_TEST_SUITE_P(
    Reals, RealTextTest,
    ::testing::Values(RealCase{0.0, "0.0"}, RealCase{-0.0, "-0.0"}, RealCase{1.0, "1.0"}, RealCase{-0.15, "-0.15"},
                      RealCase{0.1 + 0.2, "0.30000000000000004"}, RealCase{1e-7, "1e-7"}, RealCase{1e21, "1e+21"},
                      RealCase{123456789.0, "123456789.0"}, RealCase{100.0, "100.0"}, RealCase{1e-6, "0.000001"},
                      RealCase{-1.5e-7, "-1.5e-7"}, RealCase{999999999999999900000.0, "999999999999999900000.0"},
                      RealCase{2.5e22, "2.5e+22"}, RealCase{4.0 / 3.0, "1.3333333333333333"},
                      RealCase{5e-324, "5e-324"}, RealCase{1.7976931348623157e308, "1.7976931348623157e+308"},
                      RealCase{std::numeric_limits<double>::quiet_NaN(), "null"},
                      RealCase{-std::numeric_limits<double>::infinity(), "null"}));

TEST(JsonText, EscapesOnlyQuoteBackslashAndControlCharacters)
{
    EXPECT_EQ(json::stringText("a\"b\\c/d"), QByteArray(R"("a\"b\\c/d")"));
    EXPECT_EQ(json::stringText("\n\r\t\b\f"), QByteArray(R"("\n\r\t\b\f")"));
    EXPECT_EQ(json::stringText(QString(QChar(0x01)) + QChar(0x1F) + QChar(0x7F)), QByteArray("\"\\u0001\\u001f\x7f\""));
    EXPECT_EQ(json::stringText(QStringLiteral("Ảnh in")), QStringLiteral("\"Ảnh in\"").toUtf8());
}

TEST(JsonText, KeepsKeyOrderAndTheKindOfNumbers)
{
    json::Object inner;
    inner.add("z", json::Array{1, 2.0, "x"}).add("a", json::Object{});
    json::Object object;
    // The value of "n" is the largest signed 64-bit integer. A double would round it up to
    // 9223372036854775808, so its digits show that integers do not pass through one.
    object.add("b", true)
        .add("a", nullptr)
        .add("n", qint64(9223372036854775807LL))
        .add("inner", inner)
        .add("e", json::Array{});

    EXPECT_EQ(json::write(object), QByteArray(R"({"b":true,"a":null,"n":9223372036854775807,)"
                                              R"("inner":{"z":[1,2.0,"x"],"a":{}},"e":[]})"));
    // Two blanks a level, empty arrays and objects on one line, and no newline at the end.
    EXPECT_EQ(json::write(object, json::Layout::Indented), QByteArray("{\n"
                                                                      "  \"b\": true,\n"
                                                                      "  \"a\": null,\n"
                                                                      "  \"n\": 9223372036854775807,\n"
                                                                      "  \"inner\": {\n"
                                                                      "    \"z\": [\n"
                                                                      "      1,\n"
                                                                      "      2.0,\n"
                                                                      "      \"x\"\n"
                                                                      "    ],\n"
                                                                      "    \"a\": {}\n"
                                                                      "  },\n"
                                                                      "  \"e\": []\n"
                                                                      "}"));
    // An ASSERT, because the next line reads through the pointer.
    ASSERT_NE(object.find(u"inner"), nullptr);
    EXPECT_TRUE(object.find(u"inner")->is<json::Object>());
    EXPECT_EQ(object.find(u"missing"), nullptr);
}
