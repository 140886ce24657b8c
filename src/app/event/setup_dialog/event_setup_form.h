#pragma once
// The rules of the event setup dialog that hold no widget: which entries are the same frame, how
// a tap on a frame changes the chosen list, the print limit, the remembered look and the setup
// that a start builds.

#include "event/event_setup.h"
#include "event/frame_choice.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace lumivare {
class Preferences;
class PresetStore;
} // namespace lumivare

namespace lumivare::ui {

inline constexpr char kLastEditsKey[] = "event.lastEdits";

// Slot frames with one key, or built-in entries of one style whatever their layouts.
bool sameFrame(const FrameChoice &a, const FrameChoice &b);
// The 1-based position of the frame's first entry, or none when it is not chosen.
std::optional<int> chosenPosition(const QList<FrameChoice> &chosen, const FrameChoice &frame);
// A chosen frame loses every entry of it; any other is appended, a built-in style in the four-photo strip.
QList<FrameChoice> toggledFrame(QList<FrameChoice> chosen, const FrameChoice &frame);
// The style of entry `index` once more, right after it, in the first offered layout that no entry
// of the style uses yet (the four-photo strip when all are used). A slot frame entry stays alone.
QList<FrameChoice> withAnotherLayout(QList<FrameChoice> chosen, int index);

// "all", "studio", "local" or a frame group's name.
bool passesFilter(const FrameChoice &choice, const QString &filter);
QString groupFilter(FrameGroup group);

// The trimmed text as a whole number above 0; anything else means no limit.
std::optional<qint64> printLimitOf(const QString &text);

// The look part of the last started event.
struct LastEdits {
    QString lookId;
    double lookStrength = 1;
    QMap<QString, double> beauty;
};
// Every beauty control at its starting amount.
QMap<QString, double> defaultBeauty();
// The stored look part, or none when nothing readable is stored. A look the store no longer
// knows gives no look; a beauty name missing from the stored map gives 0.
std::optional<LastEdits> readLastEdits(const Preferences &preferences, const PresetStore &presets);
// The setup's JSON text with only "lookId", "lookStrength" and "beauty".
QString lastEditsText(const EventSetup &setup);

// The setup a start makes of the resolved entries (at least one) and the dialog's values.
EventSetup startedSetup(const QList<FrameChoice> &frames, std::optional<qint64> printLimit, const LastEdits &look);

} // namespace lumivare::ui
