#pragma once
// An ordered JSON value and its writer, for formats in which key order and the text of numbers
// matter (QJsonObject sorts its keys and writes numbers its own way).

#include <QByteArray>
#include <QList>
#include <QString>

#include <concepts>
#include <utility>
#include <variant>
#include <vector>

namespace lumivare::json {

class Value;

// A JSON array; items keep the order in which they were added.
class Array {
public:
    Array() = default;
    Array(std::initializer_list<Value> items);

    Array &add(Value value);
    const std::vector<Value> &items() const { return items_; }
    bool isEmpty() const { return items_.empty(); }

    // An array of the given reals, in order.
    static Array ofReals(const QList<double> &values);

private:
    std::vector<Value> items_;
};

// A JSON object; members keep the order in which they were added. Keys are not checked for
// repeats: the caller adds each key once.
class Object {
public:
    Object() = default;

    Object &add(QString key, Value value);
    const std::vector<std::pair<QString, Value>> &members() const { return members_; }
    bool isEmpty() const;
    // The value of the first member with the key, or nullptr.
    const Value *find(QStringView key) const;

private:
    std::vector<std::pair<QString, Value>> members_;
};

// null, a truth value, an integer, a real, a text, an array or an object. Integers and reals
// stay apart: 1 and 1.0 are written as written.
class Value {
public:
    using Data = std::variant<std::nullptr_t, bool, qint64, double, QString, Array, Object>;

    Value() : data_(nullptr) {}
    Value(std::nullptr_t) : data_(nullptr) {}
    Value(bool value) : data_(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T value) : data_(static_cast<qint64>(value)) {}
    Value(double value) : data_(value) {}
    Value(QString value) : data_(std::move(value)) {}
    Value(const char *utf8) : data_(QString::fromUtf8(utf8)) {}
    // Any other pointer would silently become a truth value.
    template <typename T>
    Value(const T *) = delete;
    Value(Array value) : data_(std::move(value)) {}
    Value(Object value) : data_(std::move(value)) {}

    const Data &data() const { return data_; }
    template <typename T>
    bool is() const
    {
        return std::holds_alternative<T>(data_);
    }
    // The held alternative; the caller checks with is<T>() first.
    template <typename T>
    const T &as() const
    {
        return std::get<T>(data_);
    }

private:
    Data data_;
};

// Defined here, where Value is complete: clang instantiates the member pairs on the spot.
inline bool Object::isEmpty() const
{
    return members_.empty();
}

enum class Layout {
    Compact,  // no spaces and no line breaks
    Indented, // members and items on lines of their own, two spaces per level, ": " after keys
};

// The UTF-8 JSON text of the value. Reals that JSON cannot hold (NaN, infinities) are written
// as null, so the text always reads back.
QByteArray write(const Value &value, Layout layout = Layout::Compact);

// The text of a real: the fewest digits that read back to the same value; plain decimal form
// with at least one digit after the point when the magnitude is at least 1e-6 and below 1e21
// ("0.0", "-0.0", "1.0", "-0.15", "123456789.0"), exponent form otherwise ("1e-7", "1.5e+21").
// NaN and infinities give "null".
QByteArray realText(double value);

// The text as a quoted JSON string: only the quote, the backslash and control characters are
// escaped; everything else is written as its UTF-8 bytes.
QByteArray stringText(const QString &text);

} // namespace lumivare::json
