/*
 * Converts slot frames to and from JSON. Both kinds of record are read by fromJson();
 * fromBackendJson() wraps it, dropping the fields a server may not set beforehand and checking the
 * id as text afterwards. Size and slot rectangles are required and raise json::TypeError when
 * missing, while an absent name, category, tilt or source gets a default. Rectangles and tilts are
 * appended in step, so one index describes the same slot in both lists.
 */
#include "booth/slot_frame.h"

#include "base/enum_names.h"
#include "base/json_read.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QVariant>

#include <cmath>

namespace lumivare {

namespace {

constexpr EnumName<SlotFrameSource> kSourceRows[] = {
    {SlotFrameSource::studio, "studio"},
    {SlotFrameSource::local, "local"},
};
constexpr auto kSourceNames = enumNames("SlotFrameSource", kSourceRows);

// An absent key is an error here, so that a damaged slot cannot quietly end up with a zero
// coordinate or size.
double requiredReal(const QJsonObject &object, QStringView key)
{
    const auto value = json::readReal(object, key);
    if (!value)
        throw json::TypeError(QStringLiteral("\"%1\" is missing").arg(key));
    return *value;
}

int requiredInteger(const QJsonObject &object, QStringView key)
{
    const auto value = json::readInteger(object, key);
    if (!value)
        throw json::TypeError(QStringLiteral("\"%1\" is missing").arg(key));
    // Checked before the cast, which would wrap a value too large for int: 4294967297 would become
    // 1.
    if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        throw json::TypeError(QStringLiteral("\"%1\" is out of range").arg(key));
    return int(*value);
}

// Any JSON value as text, the way the frame's id is written: a whole number without a point.
QString idText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        // QJsonValue reports every number as Double; only the variant tells a stored integer
        // apart. Taking that path also keeps long ids exact, as a double holds whole numbers
        // exactly only up to 2^53.
        const QVariant number = value.toVariant();
        if (number.typeId() == QMetaType::LongLong)
            return QString::number(number.toLongLong());
        return QString::fromUtf8(json::realText(value.toDouble()));
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
    case QJsonValue::Object:
        throw json::TypeError(QStringLiteral("\"id\" is not a text"));
    // An absent id arrives here as well as a JSON null, and both give the text "null".
    default:
        return QStringLiteral("null");
    }
}

void readSlots(const QJsonObject &object, SlotFrame &frame)
{
    // A record without slots is valid and leaves both lists empty; only a value of another type is
    // refused.
    const QJsonValue list = object.value(u"slots");
    if (list.isUndefined() || list.isNull())
        return;
    if (!list.isArray())
        throw json::TypeError(QStringLiteral("\"slots\" is not a list"));
    for (const QJsonValue item : list.toArray()) {
        if (!item.isObject())
            throw json::TypeError(QStringLiteral("\"slots\" holds a value that is not an object"));
        const QJsonObject slot = item.toObject();
        const double x = requiredReal(slot, u"x");
        const double y = requiredReal(slot, u"y");
        const double w = requiredReal(slot, u"w");
        const double h = requiredReal(slot, u"h");
        frame.slotRects.append(QRectF(x, y, w, h));
        // Appended even when the slot is not turned, because the empty entry keeps tilts aligned
        // with slotRects. Missing numbers count as 0, which of() turns into no tilt.
        frame.tilts.append(SlotTilt::of(json::readReal(slot, u"tilt").value_or(0),
                                        json::readReal(slot, u"tiltW").value_or(0),
                                        json::readReal(slot, u"tiltH").value_or(0)));
    }
}

} // namespace

QString slotFrameSourceName(SlotFrameSource source)
{
    return kSourceNames.name(source, SlotFrameSource::studio);
}

std::optional<SlotTilt> SlotTilt::of(double tilt, double tiltW, double tiltH)
{
    // Written as !(x > 0) so that a NaN size is refused along with zero and negative ones. of(-5,
    // 100, 80) gives a tilt, of(-5, 100, 0) none.
    if (tilt == 0 || !(tiltW > 0) || !(tiltH > 0))
        return std::nullopt;
    return SlotTilt{tilt, tiltW, tiltH};
}

QString SlotFrame::key() const
{
    // The prefix keeps equal ids from the two sources apart: "studio:12" and "local:12" are
    // different frames.
    return slotFrameSourceName(source) + u':' + id;
}

SlotFrame SlotFrame::withPath(const std::optional<QString> &newPath) const
{
    SlotFrame copy = *this;
    copy.path = newPath;
    return copy;
}

json::Object SlotFrame::toJson() const
{
    json::Array slotList;
    for (qsizetype i = 0; i < slotRects.size(); ++i) {
        const QRectF &rect = slotRects[i];
        json::Object slot;
        slot.add("x", rect.x()).add("y", rect.y()).add("w", rect.width()).add("h", rect.height());
        // The index is checked first because tilts may be the shorter list. An unturned slot
        // leaves out all three keys, which readSlots() reads back as no tilt.
        if (i < tilts.size() && tilts[i])
            slot.add("tilt", tilts[i]->tilt).add("tiltW", tilts[i]->tiltW).add("tiltH", tilts[i]->tiltH);
        slotList.add(std::move(slot));
    }
    // A missing text is written as null instead of being left out, so the record has the same nine
    // keys every time.
    const auto optionalText = [](const std::optional<QString> &text) {
        return text ? json::Value(*text) : json::Value(nullptr);
    };
    json::Object object;
    object.add("id", id)
        .add("name", name)
        .add("category", category)
        .add("width", width)
        .add("height", height)
        .add("slots", std::move(slotList))
        .add("source", slotFrameSourceName(source))
        .add("imageUrl", optionalText(imageUrl))
        .add("path", optionalText(path));
    return object;
}

SlotFrame SlotFrame::fromJson(const QJsonObject &object)
{
    SlotFrame frame;
    frame.id = idText(object.value(u"id"));
    frame.name = json::readText(object, u"name").value_or(QString());
    frame.category = json::readText(object, u"category").value_or(QString());
    frame.width = requiredInteger(object, u"width");
    frame.height = requiredInteger(object, u"height");
    readSlots(object, frame);
    const QJsonValue source = object.value(u"source");
    // An absent or unknown source counts as studio; fromBackendJson() relies on this after
    // removing the key.
    frame.source = kSourceNames.fromName(source.toString()).value_or(SlotFrameSource::studio);
    frame.imageUrl = json::readText(object, u"imageUrl");
    frame.path = json::readText(object, u"path");
    return frame;
}

bool SlotFrame::isSafeId(const QString &id)
{
    // Anchored as a whole: "$" alone would also accept a trailing line break.
    static const QRegularExpression safeId(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]+")));
    return safeId.match(id).hasMatch();
}

SlotFrame SlotFrame::fromBackendJson(const QJsonObject &object)
{
    const QJsonValue id = object.value(u"id");
    // Tested before the conversion, since idText() would turn true or null into words that
    // isSafeId() accepts. 12 and "12" pass, 12.5 does not.
    if (!id.isString() && !(id.isDouble() && id.toVariant().typeId() == QMetaType::LongLong))
        throw json::TypeError(QStringLiteral("a studio frame has no usable \"id\""));
    // Removed from a copy before parsing, so the sent values never reach the frame and the
    // caller's object stays as it was.
    QJsonObject record = object;
    record.remove(u"path");
    record.remove(u"source");
    SlotFrame frame = fromJson(record);
    // Applied to the converted text, as that is what later names the file; an id such as "a/b" or
    // "a.b" is refused.
    if (!isSafeId(frame.id))
        throw json::TypeError(QStringLiteral("a studio frame's \"id\" holds characters other than letters, digits, "
                                             "\"-\" and \"_\""));
    return frame;
}

} // namespace lumivare
