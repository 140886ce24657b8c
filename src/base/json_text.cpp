/*
 * Builds JSON values and writes them as UTF-8 text. Array and Object collect values through add,
 * which can be chained; write then hands the root to a Writer, which visits each value's variant
 * and appends to one buffer, calling itself for nested values. Numbers and texts go through
 * realText and stringText, which depend on no layout.
 */
#include "base/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace lumivare::json {

Array::Array(std::initializer_list<Value> items) : items_(items) {}

Array &Array::add(Value value)
{
    items_.push_back(std::move(value));
    return *this;
}

Array Array::ofReals(const QList<double> &values)
{
    Array array;
    array.items_.reserve(values.size());
    for (double value : values)
        array.items_.emplace_back(value);
    return array;
}

Object &Object::add(QString key, Value value)
{
    // Appended without a look at the keys already there: a key added twice is written twice, and
    // find answers the first.
    members_.emplace_back(std::move(key), std::move(value));
    return *this;
}

// The pointer leads into this object and must not outlive it.
const Value *Object::find(QStringView key) const
{
    for (const auto &[name, value] : members_)
        if (name == key)
            return &value;
    return nullptr;
}

QByteArray realText(double value)
{
    // JSON has no form for infinity or NaN.
    if (!std::isfinite(value))
        return "null";
    // Zero is settled here, sign included, so the digits below never start with a zero.
    if (value == 0)
        return std::signbit(value) ? "-0.0" : "0.0";

    // The shortest digits that read back, as "d.ddde+XX"; then laid out the way JSON readers
    // of other languages expect.
    char buffer[40];
    // Formatted without its sign, which is put in front later. The buffer is ample: at most 17
    // digits, a point and an exponent such as e-308.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific);
    const std::string_view scientific(buffer, result.ptr - buffer);
    const size_t e = scientific.find('e');
    QByteArray digits(1, scientific[0]);
    // Drops the point: "1.2345e+03" gives the digits "12345". With a single digit, as in "5e+00",
    // the e is at index 1 and there is no point to skip.
    if (e > 1)
        digits.append(scientific.data() + 2, qsizetype(e - 2));
    std::string_view exponentText = scientific.substr(e + 1);
    // from_chars does not accept a leading plus sign.
    if (exponentText.front() == '+')
        exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    const qsizetype count = digits.size();
    const int point = exponent + 1; // digits before the decimal point
    QByteArray text;
    if (value < 0)
        text += '-';
    // Very large and very small values keep an exponent: 1e21 has point 22 and gives "1e+21", and
    // 1.2e-7 has point -6 and gives "1.2e-7". Just inside the limits, 1.2e-6 has point -5 and is
    // written as "0.0000012".
    if (point > 21 || point <= -6) {
        text += digits[0];
        if (count > 1)
            text += '.' + digits.mid(1);
        text += 'e';
        text += exponent < 0 ? '-' : '+';
        text += QByteArray::number(std::abs(exponent));
    } else if (count <= point) {
        // 1500 has the digits "15" and point 4, so two zeros fill up to "1500.0". The ".0" keeps a
        // whole real apart from an integer.
        text += digits + QByteArray(point - count, '0') + ".0";
    } else if (point > 0) {
        // 1234.5 has five digits and point 4: "1234" and "5" around the point.
        text += digits.left(point) + '.' + digits.mid(point);
    } else {
        // 0.05 has point -1, so one zero goes between "0." and the digit 5.
        text += "0." + QByteArray(-point, '0') + digits;
    }
    return text;
}

QByteArray stringText(const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (const char c : utf8) {
        // Where char is signed, the bytes of non-ASCII characters are negative and would pass for
        // control characters in the test below; as unsigned they are 0x80 or more and are copied
        // as they are.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

namespace {

class Writer {
public:
    explicit Writer(Layout layout) : indented_(layout == Layout::Indented) {}

    void value(const Value &value)
    {
        // The type held by the variant picks the write overload. Arrays and objects come back here
        // for their items, so the call depth grows with the nesting.
        std::visit([this](const auto &v) { write(v); }, value.data());
    }

    QByteArray take() { return std::move(out_); }

private:
    void write(std::nullptr_t) { out_ += "null"; }
    void write(bool v) { out_ += v ? "true" : "false"; }
    void write(qint64 v) { out_ += QByteArray::number(v); }
    void write(double v) { out_ += realText(v); }
    void write(const QString &v) { out_ += stringText(v); }

    void write(const Array &array)
    {
        // An empty array stays "[]" in the indented layout too, with no line break inside.
        if (array.isEmpty()) {
            out_ += "[]";
            return;
        }
        out_ += '[';
        ++depth_;
        bool first = true;
        for (const Value &item : array.items()) {
            separator(first);
            value(item);
        }
        // Lowered before the line break, so the closing bracket lines up with the line that opened
        // the array.
        --depth_;
        newLine();
        out_ += ']';
    }

    void write(const Object &object)
    {
        if (object.isEmpty()) {
            out_ += "{}";
            return;
        }
        out_ += '{';
        ++depth_;
        bool first = true;
        for (const auto &[key, item] : object.members()) {
            separator(first);
            out_ += stringText(key);
            out_ += indented_ ? ": " : ":";
            value(item);
        }
        --depth_;
        newLine();
        out_ += '}';
    }

    void separator(bool &first)
    {
        // The comma goes before every item but the first, so none is left after the last.
        if (!first)
            out_ += ',';
        first = false;
        newLine();
    }

    void newLine()
    {
        // The compact layout has no white space at all, so line breaks and indents vanish
        // together.
        if (!indented_)
            return;
        out_ += '\n';
        out_ += QByteArray(2 * depth_, ' ');
    }

    bool indented_;
    int depth_ = 0;
    QByteArray out_;
};

} // namespace

QByteArray write(const Value &value, Layout layout)
{
    Writer writer(layout);
    writer.value(value);
    // The buffer is moved out, so a Writer serves for one text only.
    return writer.take();
}

} // namespace lumivare::json
