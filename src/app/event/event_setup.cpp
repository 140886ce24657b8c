/*
 * Reads and writes an event's configuration as JSON and derives from it what the rest of the event
 * code works with. fromJson and toJson share one set of keys, so a field added to one belongs in
 * the other too. Changes go through _copy, which leaves the source record untouched. The derived
 * values settle precedence and fallbacks: a slot frame goes before the built-in style, and an
 * empty frame list stands for the current frame alone.
 */
#include "event/event_setup.h"

#include "base/json_read.h"

#include <QJsonArray>

namespace lumivare {
namespace {

// These keys are the stored format: after renaming one, records already saved lose that value and
// read as its default.
const QString kFrame = QStringLiteral("frame");
const QString kSlotFrame = QStringLiteral("slotFrame");
const QString kFrames = QStringLiteral("frames");
const QString kPrintLimit = QStringLiteral("printLimit");
const QString kCaption = QStringLiteral("caption");
const QString kTextTop = QStringLiteral("textTop");
const QString kTextColor = QStringLiteral("textColor");
const QString kTextSize = QStringLiteral("textSize");
const QString kLookId = QStringLiteral("lookId");
const QString kLookStrength = QStringLiteral("lookStrength");
const QString kExposure = QStringLiteral("exposure");
const QString kContrast = QStringLiteral("contrast");
const QString kBeauty = QStringLiteral("beauty");

// Strict on purpose of the format: a 1 or the text "true" throws instead of counting as true,
// while a missing key and null both give the fallback.
bool readBool(const QJsonObject &object, const QString &key, bool fallback)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (!value.isBool())
        throw json::TypeError(QStringLiteral("\"%1\" is not a truth value").arg(key));
    return value.toBool();
}

} // namespace

EventSetup EventSetup::fromJson(const QJsonObject &object)
{
    EventSetup setup;
    const QJsonValue frameId = object.value(kFrame);
    // More lenient than the fields below: an id that is no string, or that names no known style,
    // leaves the record's default frame in place and does not throw.
    if (frameId.isString())
        if (const std::optional<BoothFrameStyle> style = byId(frameId.toString()))
            setup.frame = *style;
    if (object.value(kSlotFrame).isObject())
        setup.slotFrame = SlotFrame::fromJson(object.value(kSlotFrame).toObject());
    const QJsonValue frames = object.value(kFrames);
    // An element that yields no choice is left out and the others keep their order, so one unknown
    // style does not cost the event its whole list.
    if (frames.isArray())
        for (const QJsonValue &element : frames.toArray())
            if (std::optional<FrameChoice> choice = FrameChoice::fromJson(element))
                setup.frames.append(*choice);
    setup.printLimit = json::readInteger(object, kPrintLimit);
    setup.caption = json::readText(object, kCaption).value_or(QString());
    setup.textTop = readBool(object, kTextTop, false);
    // Read as a 64-bit integer because an opaque colour exceeds a signed 32-bit one: the default
    // 0xFF1A1A1A is 4279900698. The cast then keeps the low 32 bits.
    if (const std::optional<qint64> color = json::readInteger(object, kTextColor))
        setup.textColor = static_cast<quint32>(*color);
    setup.textSize = json::readReal(object, kTextSize).value_or(1.0);
    setup.lookId = json::readText(object, kLookId).value_or(QString());
    setup.lookStrength = json::readReal(object, kLookStrength).value_or(1.0);
    setup.exposure = json::readReal(object, kExposure).value_or(0.0);
    setup.contrast = json::readReal(object, kContrast).value_or(0.0);
    const QJsonObject beauty = json::readObject(object, kBeauty).value_or(QJsonObject());
    // Entries that are not numbers are skipped, not reported.
    for (auto entry = beauty.begin(); entry != beauty.end(); ++entry)
        if (entry.value().isDouble())
            setup.beauty.insert(entry.key(), entry.value().toDouble());
    return setup;
}

json::Object EventSetup::toJson() const
{
    json::Array choiceArray;
    for (const FrameChoice &choice : frames)
        choiceArray.add(choice.toJson());
    json::Object beautyObject;
    for (auto entry = beauty.begin(); entry != beauty.end(); ++entry)
        beautyObject.add(entry.key(), entry.value());
    json::Object object;
    object.add(kFrame, frame.id);
    // An unset slot frame is written as null, which fromJson takes as none because it is not an
    // object.
    object.add(kSlotFrame, slotFrame ? json::Value(slotFrame->toJson()) : json::Value());
    object.add(kFrames, std::move(choiceArray));
    object.add(kPrintLimit, printLimit ? json::Value(*printLimit) : json::Value());
    object.add(kCaption, caption);
    object.add(kTextTop, textTop);
    object.add(kTextColor, static_cast<qint64>(textColor));
    object.add(kTextSize, textSize);
    object.add(kLookId, lookId);
    object.add(kLookStrength, lookStrength);
    object.add(kExposure, exposure);
    object.add(kContrast, contrast);
    object.add(kBeauty, std::move(beautyObject));
    return object;
}

EventSetup EventSetup::_copy(const EventSetupChanges &changes) const
{
    EventSetup copy = *this;
    if (changes.frame) {
        copy.frame = *changes.frame;
        copy.slotFrame = changes.slotFrame;
    }
    // The style replaces all five values together. The beauty map is exchanged, not merged, so an
    // entry missing from the new style is gone.
    if (changes.style) {
        copy.lookId = changes.style->lookId;
        copy.lookStrength = changes.style->strength;
        copy.exposure = changes.style->exposure;
        copy.contrast = changes.style->contrast;
        copy.beauty = changes.style->beauty;
    }
    return copy;
}

// Never returns an empty list, so a caller may take the first entry as the frame to begin with.
QList<FrameChoice> EventSetup::choices() const
{
    if (frames.isEmpty())
        return {current()};
    return frames;
}

FrameChoice EventSetup::current() const
{
    if (slotFrame)
        return FrameChoice::ofSlot(*slotFrame);
    return FrameChoice::ofStyle(frame);
}

// The counterpart of the style branch in _copy: a value added to one must be added to the other,
// or it is lost when a style is read out and put back.
KioskStyle EventSetup::style() const
{
    KioskStyle style;
    style.lookId = lookId;
    style.strength = lookStrength;
    style.exposure = exposure;
    style.contrast = contrast;
    style.beauty = beauty;
    return style;
}

std::optional<FrameText> EventSetup::frameText() const
{
    // Trimming serves only the test. A caption of spaces gives no text at all, while " Hi " is
    // passed on with its spaces.
    if (caption.trimmed().isEmpty())
        return std::nullopt;
    return FrameText{caption, textTop, textColor, textSize};
}

} // namespace lumivare
