/*
 * Changes the chosen frame list, reads the form's text and builds the EventSetup, all in free
 * functions that keep no state. The list functions take the list by value and return the changed
 * copy, so a caller has to store the result. sameFrame decides identity for chosenPosition,
 * toggledFrame and withAnotherLayout, and a change to it shifts all three. lastEditsText produces
 * the reduced JSON form that readLastEdits parses back into LastEdits, which startedSetup takes
 * together with the frames and the limit.
 */
#include "event/setup_dialog/event_setup_form.h"

#include "base/json_text.h"
#include "base/preferences.h"
#include "booth/style/kiosk_style.h"
#include "presets/preset_store.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <exception>

namespace lumivare::ui {

bool sameFrame(const FrameChoice &a, const FrameChoice &b)
{
    if (a.slot() && b.slot())
        return a.slot()->key() == b.slot()->key();
    if (a.style() && b.style())
        return a.style()->id == b.style()->id;
    // A slot frame and a built-in style never match, whatever their key and id.
    return false;
}

std::optional<int> chosenPosition(const QList<FrameChoice> &chosen, const FrameChoice &frame)
{
    for (qsizetype i = 0; i < chosen.size(); ++i)
        if (sameFrame(chosen[i], frame))
            return int(i + 1);
    return std::nullopt;
}

QList<FrameChoice> toggledFrame(QList<FrameChoice> chosen, const FrameChoice &frame)
{
    if (chosenPosition(chosen, frame)) {
        chosen.removeIf([&](const FrameChoice &entry) { return sameFrame(entry, frame); });
        return chosen;
    }
    chosen.append(frame.style() ? frame.inLayout(StripLayout::double2x6x4) : frame);
    return chosen;
}

QList<FrameChoice> withAnotherLayout(QList<FrameChoice> chosen, int index)
{
    if (index < 0 || index >= chosen.size() || !chosen[index].style())
        return chosen;
    const FrameChoice entry = chosen[index];
    StripLayout layout = StripLayout::double2x6x4;
    for (const StripLayout offered : offeredLayouts()) {
        // The whole list is searched, not just the neighbours, since entries of one style may
        // stand apart.
        const bool used = std::ranges::any_of(
            chosen, [&](const FrameChoice &other) { return sameFrame(other, entry) && other.layout() == offered; });
        if (!used) {
            layout = offered;
            break;
        }
    }
    // With [A, B] and index 0 the result is [A, A in the new layout, B].
    chosen.insert(index + 1, entry.inLayout(layout));
    return chosen;
}

QString groupFilter(FrameGroup group)
{
    switch (group) {
    case FrameGroup::parties:
        return QStringLiteral("parties");
    case FrameGroup::holidays:
        return QStringLiteral("holidays");
    case FrameGroup::styles:
        return QStringLiteral("styles");
    case FrameGroup::other:
        break;
    }
    return QStringLiteral("other");
}

bool passesFilter(const FrameChoice &choice, const QString &filter)
{
    if (filter == u"all")
        return true;
    if (filter == u"studio")
        return choice.slot() && choice.slot()->source == SlotFrameSource::studio;
    if (filter == u"local")
        return choice.slot() && choice.slot()->source == SlotFrameSource::local;
    // Slot frames fail every group filter, even "other", and an unknown filter name lets nothing
    // through.
    return choice.style() && groupFilter(choice.group()) == filter;
}

std::optional<qint64> printLimitOf(const QString &text)
{
    bool ok = false;
    const qint64 limit = text.trimmed().toLongLong(&ok);
    // " 50 " gives 50, while "", "0", "-3", "2.5" and a number too large for 64 bits give no
    // limit.
    if (!ok || limit < 1)
        return std::nullopt;
    return limit;
}

QMap<QString, double> defaultBeauty()
{
    QMap<QString, double> beauty;
    for (const KioskBeauty &member : KioskBeauty::all())
        beauty.insert(member.id, member.defaultAmount);
    return beauty;
}

std::optional<LastEdits> readLastEdits(const Preferences &preferences, const PresetStore &presets)
{
    const std::optional<QString> text = preferences.text(QString::fromLatin1(kLastEditsKey));
    if (!text)
        return std::nullopt;
    QJsonObject object = QJsonDocument::fromJson(text->toUtf8()).object();
    // Text that is not valid JSON, or whose root is not an object, also ends up here as an empty
    // object.
    if (object.isEmpty())
        return std::nullopt;
    // lastEditsText leaves the frame out, so the key is put back as null before the full setup
    // parser runs.
    object.insert(QStringLiteral("frame"), QJsonValue::Null);
    EventSetup stored;
    try {
        stored = EventSetup::fromJson(object);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    LastEdits edits;
    // An unknown look leaves lookId empty, but the strength and beauty amounts are still restored.
    if (presets.byId(stored.lookId))
        edits.lookId = stored.lookId;
    edits.lookStrength = stored.lookStrength;
    // Walking the current controls drops stored ids that no longer exist.
    for (const KioskBeauty &member : KioskBeauty::all())
        edits.beauty.insert(member.id, stored.beauty.value(member.id, 0.0));
    return edits;
}

QString lastEditsText(const EventSetup &setup)
{
    const json::Object whole = setup.toJson();
    json::Object reduced;
    // These names must match the keys toJson writes; a renamed key would silently vanish from the
    // stored text.
    for (const auto &[key, value] : whole.members())
        if (key == u"lookId" || key == u"lookStrength" || key == u"beauty")
            reduced.add(key, value);
    return QString::fromUtf8(json::write(reduced));
}

EventSetup startedSetup(const QList<FrameChoice> &frames, std::optional<qint64> printLimit, const LastEdits &look)
{
    EventSetup setup;
    const FrameChoice &first = frames.front();
    // When the first entry is a slot frame, the style field still needs a value, so the "wedding"
    // style fills it and must exist.
    setup.frame = first.style() ? *first.style() : *byId(QStringLiteral("wedding"));
    setup.slotFrame = first.slot();
    setup.frames = frames;
    setup.printLimit = printLimit;
    setup.lookId = look.lookId;
    setup.lookStrength = look.lookStrength;
    setup.beauty = look.beauty;
    return setup;
}

} // namespace lumivare::ui
