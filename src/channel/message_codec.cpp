/*
 * Converts one QVariant tree to bytes and back. Writer and Reader mirror each other: both recurse
 * through value, write or read a type byte followed by its payload, and call enter on each list or
 * map to bound the depth. Writer appends to a buffer local to encodeMessage, which is lost when an
 * exception leaves it, so callers never see half a message. Reader moves pos_ forward over bytes
 * it does not own and checks the remaining length before each read.
 */
#include "channel/message_codec.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringList>
#include <QtEndian>

#include <cstring>
#include <limits>
#include <string>

namespace lumivare::channel {

namespace {

// These numbers are the wire format, shared by Writer and Reader; both ends of a channel have to
// agree on them.
enum TypeByte : quint8 {
    kNull = 0x00,
    kTrue = 0x01,
    kFalse = 0x02,
    kInt32 = 0x03,
    kInt64 = 0x04,
    kDouble = 0x05,
    kString = 0x06,
    kBytes = 0x07,
    kList = 0x08,
    kMap = 0x09,
};

constexpr quint64 kSizeLimit = quint64(1) << 31; // sizes are below this
// Five groups of 7 bits hold 35 bits, enough for the 31 that a size below the limit needs; four
// would hold only 28.
constexpr int kMaxSizeBytes = 5;

// ---- encoding ----------------------------------------------------------------------------------

class Writer {
public:
    explicit Writer(QByteArray &out) : out_(out) {}

    void value(const QVariant &v, int depth)
    {
        switch (v.metaType().id()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            byte(kNull);
            return;
        case QMetaType::Bool:
            byte(v.toBool() ? kTrue : kFalse);
            return;
        // The narrower types all fit in 32 bits, even UShort with its maximum of 65535; they come
        // back as int.
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            int32(v.toInt());
            return;
        // UInt goes out as 64 bits whatever its value, since 4294967295 exceeds the int32 range; a
        // quint32 of 5 therefore comes back as a qint64.
        case QMetaType::LongLong:
        case QMetaType::Long:
        case QMetaType::UInt:
            int64(v.toLongLong());
            return;
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const qulonglong u = v.toULongLong();
            // Checked before the cast below, which would turn 2^63 into a negative number.
            if (u > quint64(std::numeric_limits<qint64>::max()))
                throw EncodeError("cannot encode the unsigned integer " + std::to_string(u) +
                                  ": it does not fit in 64-bit signed");
            int64(qint64(u));
            return;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            float64(v.toDouble());
            return;
        case QMetaType::QString:
            string(v.toString());
            return;
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            byte(kBytes);
            size(bytes.size());
            out_.append(bytes);
            return;
        }
        case QMetaType::QStringList: {
            const QStringList list = v.toStringList();
            // A string list counts as a nesting level like any other list, and is read back as a
            // QVariantList.
            enter(depth);
            byte(kList);
            size(list.size());
            for (const QString &s : list)
                string(s);
            return;
        }
        case QMetaType::QVariantList: {
            const QVariantList list = v.toList();
            enter(depth);
            byte(kList);
            size(list.size());
            for (const QVariant &item : list)
                value(item, depth + 1);
            return;
        }
        case QMetaType::QVariantMap: {
            const QVariantMap map = v.toMap();
            enter(depth);
            byte(kMap);
            size(map.size());
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                string(it.key());
                value(it.value(), depth + 1);
            }
            return;
        }
        case QMetaType::QVariantHash: {
            const QVariantHash hash = v.toHash();
            QStringList keys = hash.keys();
            // A hash has no fixed key order; sorting makes equal hashes give equal bytes, in the
            // order a QVariantMap would use.
            keys.sort();
            enter(depth);
            byte(kMap);
            size(keys.size());
            for (const QString &key : keys) {
                string(key);
                value(hash.value(key), depth + 1);
            }
            return;
        }
        default:
            throw EncodeError(std::string("cannot encode a value of type ") +
                              (v.typeName() ? v.typeName() : "(unnamed)"));
        }
    }

private:
    static void enter(int depth)
    {
        // The outermost value has depth 0, so containers are allowed at depths 0 to 63, which is
        // 64 levels. A scalar inside the deepest one has depth 64 and is still written, since only
        // containers are checked.
        if (depth >= kMaxNesting)
            throw EncodeError("cannot encode lists and maps nested more than " + std::to_string(kMaxNesting) + " deep");
    }

    void byte(quint8 b) { out_.append(char(b)); }

    void size(qsizetype n)
    {
        if (n < 0 || quint64(n) >= kSizeLimit)
            throw EncodeError("cannot encode a size of " + std::to_string(n) + " (the limit is 2^31 - 1)");
        quint32 rest = quint32(n);
        // Low seven bits first, with the high bit set while more follow: 300 is 0x2c plus a
        // remainder of 2, written as AC 02. The loop body runs at least once, so 0 becomes one
        // zero byte.
        do {
            quint8 b = rest & 0x7f;
            rest >>= 7;
            if (rest)
                b |= 0x80;
            byte(b);
        } while (rest);
    }

    template <typename T>
    void fixed(T v)
    {
        char raw[sizeof(T)];
        qToLittleEndian(v, raw);
        out_.append(raw, sizeof(T));
    }

    void int32(qint32 v)
    {
        byte(kInt32);
        fixed(v);
    }

    void int64(qint64 v)
    {
        byte(kInt64);
        fixed(v);
    }

    void float64(double v)
    {
        quint64 bits;
        static_assert(sizeof bits == sizeof v);
        std::memcpy(&bits, &v, sizeof bits);
        byte(kDouble);
        fixed(bits);
    }

    void string(const QString &s)
    {
        const QByteArray utf8 = s.toUtf8();
        byte(kString);
        // The size counts UTF-8 bytes, not QChars: "é" as a single QChar is written with size 2.
        size(utf8.size());
        out_.append(utf8);
    }

    QByteArray &out_;
};

// ---- decoding ----------------------------------------------------------------------------------

class Reader {
public:
    // Keeps a pointer into bytes without a copy, so the array must outlive the reader.
    explicit Reader(const QByteArray &bytes) : data_(bytes.constData()), size_(bytes.size()) {}

    QVariant message()
    {
        if (size_ == 0)
            throw DecodeError("malformed message: it is empty");
        QVariant v = value(0);
        if (pos_ != size_)
            fail(std::to_string(size_ - pos_) + " trailing byte(s) after the value");
        return v;
    }

private:
    // at names the byte where the faulty item began; without it the current position is reported.
    [[noreturn]] void fail(const std::string &what, qsizetype at = -1) const
    {
        throw DecodeError("malformed message: " + what + " at byte " + std::to_string(at < 0 ? pos_ : at) +
                          " (message of " + std::to_string(size_) + " bytes)");
    }

    void need(qsizetype n, const char *what) const
    {
        // pos_ never exceeds size_, so the subtraction cannot go negative, whereas pos_ + n could
        // overflow where qsizetype has 32 bits.
        if (size_ - pos_ < n)
            fail(std::string("truncated ") + what + " (needs " + std::to_string(n) + " byte(s), " +
                 std::to_string(size_ - pos_) + " left)");
    }

    quint8 byte(const char *what)
    {
        need(1, what);
        return quint8(data_[pos_++]);
    }

    template <typename T>
    T fixed(const char *what)
    {
        need(sizeof(T), what);
        const T v = qFromLittleEndian<T>(data_ + pos_);
        pos_ += sizeof(T);
        return v;
    }

    qsizetype size(const char *what)
    {
        const qsizetype start = pos_;
        quint64 n = 0;
        for (int i = 0; i < kMaxSizeBytes; ++i) {
            const quint8 b = byte(what);
            // The fifth byte is shifted by 28 and can set bits up to 34, hence the 64-bit sum. FF
            // FF FF FF 07 gives 2^31 - 1 and passes; with 08 as the last byte it gives 2^31 and is
            // refused.
            n |= quint64(b & 0x7f) << (7 * i);
            if (!(b & 0x80)) {
                if (n >= kSizeLimit)
                    fail(std::string(what) + " of " + std::to_string(n) + " is not below 2^31", start);
                return qsizetype(n);
            }
        }
        fail(std::string(what) + " is longer than 5 bytes", start);
    }

    QString string()
    {
        const qsizetype start = pos_;
        const qsizetype n = size("string size");
        need(n, "string");
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        // The conversion happens on assignment to the QString, so hasError means something only
        // after this line. Stateless makes a sequence cut off at the end an error instead of input
        // to be continued.
        QString s = decoder.decode(QByteArrayView(data_ + pos_, n));
        if (decoder.hasError())
            fail("string is not valid UTF-8", start);
        pos_ += n;
        return s;
    }

    QVariant value(int depth)
    {
        const qsizetype start = pos_;
        const quint8 type = byte("value");
        switch (type) {
        case kNull:
            return {};
        case kTrue:
            return true;
        case kFalse:
            return false;
        case kInt32:
            return QVariant(int(fixed<qint32>("int32")));
        case kInt64:
            return QVariant(qint64(fixed<qint64>("int64")));
        case kDouble: {
            const quint64 bits = fixed<quint64>("double");
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        case kString:
            return string();
        case kBytes: {
            const qsizetype n = size("byte array size");
            need(n, "byte array");
            QByteArray bytes(data_ + pos_, n);
            pos_ += n;
            return bytes;
        }
        case kList: {
            enter(depth, start);
            const qsizetype n = size("list count");
            // Every item takes at least one byte: a count beyond the rest cannot be right, and
            // checking it first keeps a hostile count from reserving memory.
            if (n > size_ - pos_)
                fail("list count " + std::to_string(n) + " exceeds the remaining bytes", start);
            QVariantList list;
            list.reserve(n);
            for (qsizetype i = 0; i < n; ++i)
                list.append(value(depth + 1));
            return list;
        }
        case kMap: {
            enter(depth, start);
            const qsizetype n = size("map count");
            // Dividing the rest, rather than multiplying n, cannot overflow; with 8 bytes left, a
            // count of at most 2 passes.
            if (n > (size_ - pos_) / 3) // key type byte, key size, value type byte at least
                fail("map count " + std::to_string(n) + " exceeds the remaining bytes", start);
            QVariantMap map;
            for (qsizetype i = 0; i < n; ++i) {
                const qsizetype keyAt = pos_;
                if (byte("map key") != kString)
                    fail("map key is not a string", keyAt);
                QString key = string();
                // insert would silently replace the first value, so a repeated key has to be
                // caught beforehand.
                if (map.contains(key))
                    fail("duplicate map key \"" + key.left(40).toStdString() + "\"", keyAt);
                map.insert(key, value(depth + 1));
            }
            return map;
        }
        default:
            fail("unknown type byte " + std::to_string(type), start);
        }
    }

    void enter(int depth, qsizetype at) const
    {
        // This also bounds the recursion of value, so stack use does not grow with the input
        // length.
        if (depth >= kMaxNesting)
            fail("lists and maps nested more than " + std::to_string(kMaxNesting) + " deep", at);
    }

    const char *data_;
    qsizetype size_;
    qsizetype pos_ = 0;
};

} // namespace

QByteArray encodeMessage(const QVariant &value)
{
    QByteArray out;
    Writer(out).value(value, 0);
    return out;
}

QVariant decodeMessage(const QByteArray &bytes)
{
    return Reader(bytes).message();
}

} // namespace lumivare::channel
