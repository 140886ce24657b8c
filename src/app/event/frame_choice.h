#pragma once
// A frame a guest may print with: a built-in style (optionally fixed to one layout) or a slot frame.

#include "base/json_text.h"
#include "booth/core/frame_styles.h"
#include "booth/core/strip_layout.h"
#include "booth/slot_frame.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumivare {

class FrameChoice {
public:
    static FrameChoice ofStyle(BoothFrameStyle style, std::optional<StripLayout> layout = std::nullopt);
    static FrameChoice ofSlot(SlotFrame slot);

    const std::optional<BoothFrameStyle> &style() const { return style_; }
    const std::optional<SlotFrame> &slot() const { return slot_; }
    const std::optional<StripLayout> &layout() const { return layout_; }

    QString key() const;
    QString name() const;
    QString category() const;
    FrameGroup group() const;
    QSet<int> photoCounts(const QSet<int> &builtInCounts) const;
    // The same style fixed to the layout; a slot frame stays as it is.
    FrameChoice inLayout(StripLayout layout) const;
    bool matches(const QString &query, const QString &code) const;

    json::Object toJson() const;
    // None for an element of another form or naming no built-in style; a damaged slot frame
    // record throws json::TypeError.
    static std::optional<FrameChoice> fromJson(const QJsonValue &value);

    static QString layoutName(StripLayout layout);
    static QString codeOf(const QString &name);
    // Choice key to its search code; a repeated code gets "-2", "-3", ... in list order.
    static QMap<QString, QString> codes(const QList<FrameChoice> &choices);
    static QList<FrameChoice> byRecent(const QList<FrameChoice> &choices, const QStringList &recentKeys);
    static QList<FrameChoice> all(const QList<SlotFrame> &studio, const QList<SlotFrame> &local);

    bool operator==(const FrameChoice &other) const { return key() == other.key(); }

private:
    std::optional<BoothFrameStyle> style_;
    std::optional<SlotFrame> slot_;
    std::optional<StripLayout> layout_;
};

// The layouts offered to guests, in their order, and the photo counts they print.
const QList<StripLayout> &offeredLayouts();
int photosPerLayout(StripLayout layout);
QSet<int> builtInPhotoCounts();

} // namespace lumivare
