/*
 * Pins down the codec that turns method calls and their answers into bytes and back, with literal
 * bytes for the encoders, round trips, and hand-built messages for the decoders. A call travels as
 * a list of name and arguments; an answer is a list led by 0 for success or 1 for an error, while
 * empty bytes mean that the method is not implemented. decodeAnswer therefore gives a value, a
 * ChannelError or a NotImplementedError for a readable answer, and a DecodeError for the malformed
 * ones listed at the end. The tests share no state, so their order does not matter.
 */
#include "channel/method_codec.h"
#include "channel_values.h"

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::channel;
using lumivare::testing::describe;
using lumivare::testing::hexBytes;
using lumivare::testing::sameValue;

// Compares literal bytes because a round trip would still pass if both directions changed
// together. In the first case 08 02 opens a list of two, 06 02 67 6f is the string "go" and 00 is
// null. The 7 in the last case is written as 03 07 00 00 00, low byte first, and a null message
// takes the same single 00 as null details.
TEST(MethodCodec, CallsAndAnswersHaveTheDocumentedLayout)
{
    // ["go", null]
    EXPECT_EQ(encodeMethodCall({"go", {}}).toHex(), QByteArray("0802060267"
                                                               "6f00"));
    // [0, true]
    EXPECT_EQ(encodeSuccess(true).toHex(), QByteArray("08020300000000"
                                                      "01"));
    // [1, "e", null, null]
    EXPECT_EQ(encodeError("e", QString()).toHex(), QByteArray("08040301000000"
                                                              "060165"
                                                              "00"
                                                              "00"));
    // [1, "e", "m", 7]
    EXPECT_EQ(encodeError("e", "m", 7).toHex(), QByteArray("08040301000000"
                                                           "060165"
                                                           "06016d"
                                                           "0307000000"));
}

TEST(MethodCodec, CallRoundTrip)
{
    const MethodCall calls[] = {
        {"start", QVariantMap{{"destination", QStringLiteral("/home/ảnh/Ảnh")}}},
        {"stopLiveView", {}},
        {"", QVariantList{1, 2}},
    };
    for (const MethodCall &call : calls) {
        const MethodCall back = decodeMethodCall(encodeMethodCall(call));
        EXPECT_EQ(back.method, call.method);
        EXPECT_TRUE(sameValue(back.arguments, call.arguments)) << describe(back.arguments);
    }
}

TEST(MethodCodec, BytesThatAreNotACallAreRejected)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *expected;
    };
    // The first four are well-formed messages, so only the check of the call's shape can refuse
    // them; the last announces two elements and holds none.
    const Case cases[] = {
        {"not a list", encodeMessage("start"), "not a list"},
        {"one element", encodeMessage(QVariantList{"start"}), "1 element(s) instead of 2"},
        {"three elements", encodeMessage(QVariantList{"start", 1, 2}), "3 element(s) instead of 2"},
        {"name not a string", encodeMessage(QVariantList{1, QVariant()}), "not a string"},
        {"malformed message", hexBytes("0802"), "malformed message"},
    };
    for (const Case &c : cases) {
        try {
            decodeMethodCall(c.bytes);
            ADD_FAILURE() << c.name << ": decoded";
        } catch (const DecodeError &e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(MethodCodec, AnswersDecodeToValueErrorOrNotImplemented)
{
    const QVariant value = QVariantList{QVariantMap{{"id", "usb-1"}, {"name", "Cam Link 4K"}}};
    EXPECT_TRUE(sameValue(decodeAnswer(encodeSuccess(value), "videoInputs"), value));
    // A null result is still a success: it comes back as an invalid QVariant, with no exception.
    EXPECT_FALSE(decodeAnswer(encodeSuccess({}), "start").isValid());

    try {
        decodeAnswer(encodeError("busy", "The camera is busy taking a photo", QVariantMap{{"retry", true}}), "capture");
        ADD_FAILURE() << "no error";
    } catch (const NotImplementedError &) {
        ADD_FAILURE() << "not an error answer";
    } catch (const ChannelError &e) {
        EXPECT_EQ(e.code(), "busy");
        EXPECT_EQ(e.message(), "The camera is busy taking a photo");
        EXPECT_TRUE(sameValue(e.details(), QVariantMap{{"retry", true}}));
        EXPECT_STREQ(e.what(), "busy: The camera is busy taking a photo");
    }

    try {
        decodeAnswer(encodeError("plain", QString()), "x");
        ADD_FAILURE() << "no error";
    } catch (const ChannelError &e) {
        EXPECT_TRUE(e.message().isEmpty());
        EXPECT_STREQ(e.what(), "plain");
    }

    try {
        // The answer carries no name, so the method in the exception can only come from the second
        // argument.
        decodeAnswer(QByteArray(), "frobnicate");
        ADD_FAILURE() << "no error";
    } catch (const NotImplementedError &e) {
        EXPECT_EQ(e.code(), kNotImplementedCode);
        EXPECT_EQ(e.method(), "frobnicate");
        EXPECT_NE(std::string(e.what()).find("frobnicate"), std::string::npos);
    }
}

TEST(MethodCodec, MalformedAnswersAreDecodeErrors)
{
    // A lone null is one byte, 00, and must not be mistaken for the empty answer that means not
    // implemented. In the last entry the bytes before ff are a complete [0, null].
    const QByteArray cases[] = {
        encodeMessage(QVariant()),
        encodeMessage(QVariantList{}),
        encodeMessage(QVariantList{0}),
        encodeMessage(QVariantList{0, 1, 2}),
        encodeMessage(QVariantList{qint64(0), 1}), // the tag must be int32
        encodeMessage(QVariantList{2, 1}),
        encodeMessage(QVariantList{1, "code", "message"}),
        encodeMessage(QVariantList{1, 5, "message", QVariant()}),
        encodeMessage(QVariantList{1, "code", 5, QVariant()}),
        hexBytes("ff"),
        hexBytes("0802030000000000ff"), // trailing byte
    };
    for (const QByteArray &bytes : cases)
        EXPECT_THROW(decodeAnswer(bytes, "m"), DecodeError) << bytes.toHex().toStdString();
}
