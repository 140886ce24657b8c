/*
 * Packs method calls and their answers into message-codec bytes and unpacks them again. Each
 * encoder puts its values into one list and passes that to encodeMessage(); each decoder runs
 * decodeMessage() first and checks the list's shape before using its elements, so a wrong shape
 * becomes a DecodeError. Element 0 of an answer tells success from error, while "not implemented"
 * has no list at all, only empty bytes. No state is kept between calls.
 */
#include "channel/method_codec.h"

#include <QVariantList>

namespace lumivare::channel {

namespace {

constexpr int kSuccessTag = 0;
constexpr int kErrorTag = 1;

QString describe(const QString &code, const QString &message)
{
    return message.isEmpty() ? code : code + QStringLiteral(": ") + message;
}

bool isInt32(const QVariant &v, int expected)
{
    // The type is compared first because toInt() converts: a false or the string "0" would
    // otherwise pass as the success tag.
    return v.metaType().id() == QMetaType::Int && v.toInt() == expected;
}

bool isString(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QString;
}

[[noreturn]] void notAnAnswer(const char *why)
{
    throw DecodeError(std::string("malformed method answer: ") + why);
}

} // namespace

// The base is initialised before the members, so describe() reads both strings before they are
// moved from.
ChannelError::ChannelError(QString code, QString message, QVariant details)
    : Error(describe(code, message)), code_(std::move(code)), message_(std::move(message)), details_(std::move(details))
{
}

NotImplementedError::NotImplementedError(const QString &method)
    : ChannelError(QString::fromLatin1(kNotImplementedCode),
                   QStringLiteral("method \"%1\" is not implemented").arg(method)),
      method_(method)
{
}

QByteArray encodeMethodCall(const MethodCall &call)
{
    return encodeMessage(QVariantList{call.method, call.arguments});
}

MethodCall decodeMethodCall(const QByteArray &bytes)
{
    const QVariant v = decodeMessage(bytes);
    if (v.metaType().id() != QMetaType::QVariantList)
        throw DecodeError("malformed method call: not a list");
    const QVariantList list = v.toList();
    if (list.size() != 2)
        throw DecodeError("malformed method call: " + std::to_string(list.size()) +
                          " element(s) instead of 2 (method name, arguments)");
    if (!isString(list[0]))
        throw DecodeError("malformed method call: the method name is not a string");
    return MethodCall{list[0].toString(), list[1]};
}

QByteArray encodeSuccess(const QVariant &value)
{
    return encodeMessage(QVariantList{kSuccessTag, value});
}

QByteArray encodeError(const QString &code, const QString &message, const QVariant &details)
{
    // A null message travels as null and an empty one as a string; decodeAnswer() accepts both.
    return encodeMessage(QVariantList{kErrorTag, code, message.isNull() ? QVariant() : QVariant(message), details});
}

QVariant decodeAnswer(const QByteArray &bytes, const QString &method)
{
    // Must precede decodeMessage(): no bytes is an answer of its own, not a malformed message.
    if (bytes.isEmpty())
        throw NotImplementedError(method);
    const QVariant v = decodeMessage(bytes);
    if (v.metaType().id() != QMetaType::QVariantList)
        notAnAnswer("not a list");
    const QVariantList list = v.toList();
    if (list.isEmpty())
        notAnAnswer("an empty list");
    if (isInt32(list[0], kSuccessTag)) {
        if (list.size() != 2)
            notAnAnswer("a success answer must have 2 elements");
        return list[1];
    }
    if (isInt32(list[0], kErrorTag)) {
        if (list.size() != 4)
            notAnAnswer("an error answer must have 4 elements");
        if (!isString(list[1]))
            notAnAnswer("the error code is not a string");
        if (list[2].isValid() && !isString(list[2]))
            notAnAnswer("the error message is neither a string nor null");
        throw ChannelError(list[1].toString(), list[2].toString(), list[3]);
    }
    // Also reached by a 0 or 1 of another type, such as a double.
    notAnAnswer("the first element is neither int32 0 (success) nor 1 (error)");
}

} // namespace lumivare::channel
