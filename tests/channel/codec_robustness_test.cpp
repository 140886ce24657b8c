// Every prefix and many random mutations of valid messages either decode or throw the codec's
// own errors; run under AddressSanitizer this also proves that nothing reads out of bounds.
#include "channel/method_codec.h"
#include "channel_values.h"

#include <gtest/gtest.h>

#include <random>

using namespace lumivare;
using namespace lumivare::channel;
using lumivare::testing::describe;
using lumivare::testing::sameValue;

namespace {

QVariant sample()
{
    QVariantList items;
    for (int i = 0; i < 3; ++i)
        items.append(
            QVariantMap{{"id", QStringLiteral("usb-%1").arg(i)}, {"name", QStringLiteral("Thẻ ghi hình %1").arg(i)}});
    return QVariantMap{
        {"type", "status"},
        {"flags", QVariantList{true, false, QVariant()}},
        {"numbers", QVariantList{-1, qint64(1) << 40, 2.5}},
        {"jpeg", QByteArray(300, '\xd8')},
        {"inputs", items},
        {"nested", QVariantList{QVariantList{QVariantMap{{"deep", QVariantList{QStringLiteral("Đ")}}}}}},
    };
}

// Decodes and, when that works, checks that the value survives another round trip.
void decodeAnything(const QByteArray &bytes)
{
    QVariant value;
    try {
        value = decodeMessage(bytes);
    } catch (const DecodeError &) {
        return;
    }
    const QVariant again = decodeMessage(encodeMessage(value));
    EXPECT_TRUE(sameValue(again, value)) << describe(value);
}

void decodeAnyAnswer(const QByteArray &bytes)
{
    try {
        decodeAnswer(bytes, "m");
    } catch (const DecodeError &) {
    } catch (const ChannelError &) {
    }
}

} // namespace

TEST(CodecRobustness, EveryProperPrefixIsADecodeError)
{
    const QByteArray messages[] = {
        encodeMessage(sample()),
        encodeSuccess(sample()),
        encodeError("code", "message", sample()),
        encodeMethodCall({"start", sample()}),
    };
    for (const QByteArray &full : messages) {
        ASSERT_NO_THROW(decodeMessage(full));
        for (qsizetype n = 0; n < full.size(); ++n) {
            // A copy of exactly n bytes, so that ASan sees any read past the end.
            const QByteArray prefix(full.constData(), n);
            EXPECT_THROW(decodeMessage(prefix), DecodeError) << "prefix of " << n << " bytes";
            decodeAnyAnswer(prefix);
            try {
                decodeMethodCall(prefix);
            } catch (const DecodeError &) {
            }
        }
    }
}

TEST(CodecRobustness, RandomMutationsNeverCrash)
{
    const QByteArray full = encodeMessage(sample());
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes = full;
        const int edits = 1 + round % 4;
        for (int e = 0; e < edits; ++e) {
            const qsizetype at = std::uniform_int_distribution<qsizetype>(0, bytes.size() - 1)(random);
            switch (random() % 4) {
            case 0:
                bytes[at] = char(anyByte(random));
                break;
            case 1:
                bytes[at] = char(bytes[at] ^ (1 << (random() % 8)));
                break;
            case 2:
                bytes.insert(at, char(anyByte(random)));
                break;
            default:
                if (bytes.size() > 1)
                    bytes.remove(at, 1);
                break;
            }
        }
        bytes = QByteArray(bytes.constData(), bytes.size()); // exact-size buffer for ASan
        decodeAnything(bytes);
        decodeAnyAnswer(bytes);
    }
}
