/*
 * Gives built-in styles and slot frames one common form, so that lists, search and storage need
 * not tell them apart. The factories set either a style or a slot, and the other methods test the
 * slot first and otherwise rely on the style being there. The key is the identity: equality, the
 * recent order and the code table all go by it. Search works on folded text and on short codes
 * derived from the names.
 */
#include "event/frame_choice.h"

#include "event/fold_marks.h"
#include "l10n/tr.h"

#include <QJsonObject>
#include <QRegularExpression>

namespace lumivare {

// Without a layout the choice stands for the style in whatever layout is picked later; inLayout
// fixes it afterwards.
FrameChoice FrameChoice::ofStyle(BoothFrameStyle style, std::optional<StripLayout> layout)
{
    FrameChoice choice;
    choice.style_ = std::move(style);
    choice.layout_ = layout;
    return choice;
}

FrameChoice FrameChoice::ofSlot(SlotFrame slot)
{
    FrameChoice choice;
    choice.slot_ = std::move(slot);
    return choice;
}

QString FrameChoice::key() const
{
    if (slot_)
        return slot_->key();
    // The layout is part of the identity: "builtin:clean_white" and the same style fixed to a
    // layout, with ":" and the layout's name added, are different choices. Keys are compared with
    // the recent ones, so changing their form makes frames used before go unrecognised.
    QString key = QStringLiteral("builtin:") + style_->id;
    if (layout_)
        key += QLatin1Char(':') + stripLayoutName(*layout_);
    return key;
}

QString FrameChoice::name() const
{
    if (slot_)
        return slot_->name;
    QString name = style_->displayName();
    if (layout_)
        name += QStringLiteral(" · ") + layoutName(*layout_);
    return name;
}

QString FrameChoice::category() const
{
    return frameCategoryLabel(slot_ ? slot_->category : style_->id);
}

FrameGroup FrameChoice::group() const
{
    return slot_ ? ofCategory(slot_->category) : style_->group();
}

// A slot frame takes exactly as many photos as it has slots, and a fixed layout as many as it
// prints. Only a style without a layout takes the counts the caller passes in.
QSet<int> FrameChoice::photoCounts(const QSet<int> &builtInCounts) const
{
    if (slot_)
        return {static_cast<int>(slot_->slotRects.size())};
    if (layout_)
        return {photosPerLayout(*layout_)};
    return builtInCounts;
}

FrameChoice FrameChoice::inLayout(StripLayout layout) const
{
    if (slot_)
        return *this;
    return ofStyle(*style_, layout);
}

bool FrameChoice::matches(const QString &query, const QString &code) const
{
    // An empty query, or one of spaces only, matches every choice.
    const QString folded = foldMarks(query.trimmed());
    if (folded.isEmpty())
        return true;
    if (foldMarks(name()).contains(folded) || foldMarks(category()).contains(folded))
        return true;
    // Codes contain no spaces, so a query typed as "tca 2" is closed up to "tca2" and finds the
    // code TCA2. Names and categories are searched with the spaces kept.
    QString compact = folded;
    compact.remove(QLatin1Char(' '));
    return foldMarks(code).contains(compact);
}

json::Object FrameChoice::toJson() const
{
    json::Object object;
    // The two forms differ by their key, "slot" or "builtIn", and fromJson looks for "slot" first.
    if (slot_) {
        object.add(QStringLiteral("slot"), slot_->toJson());
        return object;
    }
    object.add(QStringLiteral("builtIn"), style_->id);
    object.add(QStringLiteral("layout"), layout_ ? json::Value(stripLayoutName(*layout_)) : json::Value());
    return object;
}

std::optional<FrameChoice> FrameChoice::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    if (object.value(QStringLiteral("slot")).isObject())
        return ofSlot(SlotFrame::fromJson(object.value(QStringLiteral("slot")).toObject()));
    const QJsonValue builtIn = object.value(QStringLiteral("builtIn"));
    if (!builtIn.isString())
        return std::nullopt;
    const std::optional<BoothFrameStyle> style = byId(builtIn.toString());
    if (!style)
        return std::nullopt;
    const QJsonValue layout = object.value(QStringLiteral("layout"));
    // A layout that is null, missing or no string gives the style without a fixed layout, matching
    // the null that toJson writes.
    return ofStyle(*style, layout.isString() ? stripLayoutFromName(layout.toString()) : std::nullopt);
}

QString FrameChoice::layoutName(StripLayout layout)
{
    switch (layout) {
    case StripLayout::single4x6:
        return l10n::tr(QStringLiteral("1 photo"));
    case StripLayout::pair4x6:
        return l10n::tr(QStringLiteral("2 photos"));
    case StripLayout::stack4x6x3:
        return l10n::tr(QStringLiteral("3 photos"));
    case StripLayout::strip2x6x3:
        return l10n::tr(QStringLiteral("3 photos, strip"));
    case StripLayout::double2x6x4:
        return l10n::tr(QStringLiteral("4 photos, strip"));
    case StripLayout::grid4x6:
        return l10n::tr(QStringLiteral("4 photos, grid"));
    case StripLayout::strip2x6x4:
    case StripLayout::landscape6x4:
        break;
    }
    // Reached by the two layouts that offeredLayouts leaves out; they have no guest wording of
    // their own here.
    return label(layout);
}

// Takes the first letter of each word, then the first run of digits in each word, with all letters
// before all digits. "Tiệc cưới 2 ảnh" folds to TIEC CUOI 2 ANH and gives TCA2; "2024 Gala" gives
// G2024. Folding has to come before the split, since the pattern would otherwise cut words at
// every marked letter. A name with no usable character gives "K".
QString FrameChoice::codeOf(const QString &name)
{
    static const QRegularExpression separators(QStringLiteral("[^A-Z0-9]+"));
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    const QStringList words = foldMarks(name).toUpper().split(separators, Qt::SkipEmptyParts);
    QString letters;
    QString numbers;
    for (const QString &word : words) {
        if (!word.front().isDigit())
            letters += word.front();
        const QRegularExpressionMatch run = digits.match(word);
        if (run.hasMatch())
            numbers += run.captured();
    }
    const QString code = letters + numbers;
    return code.isEmpty() ? QStringLiteral("K") : code;
}

QMap<QString, QString> FrameChoice::codes(const QList<FrameChoice> &choices)
{
    QMap<QString, QString> byKey;
    QHash<QString, int> seen;
    for (const FrameChoice &choice : choices) {
        const QString code = codeOf(choice.name());
        // A new code starts at zero, so its first use counts as 1 and stays plain: three choices
        // with the code TCA2 get TCA2, TCA2-2 and TCA2-3. codeOf never yields a hyphen, so a
        // numbered code cannot equal a plain one.
        const int count = ++seen[code];
        byKey.insert(choice.key(), count == 1 ? code : code + QLatin1Char('-') + QString::number(count));
    }
    return byKey;
}

// Recent choices come first, in the order of the keys, and the others follow in their own order:
// [a, b, c] with the recent keys [c, x, a] becomes [c, a, b]. A key without a choice, like x, is
// passed over, and a key listed twice adds its choice once.
QList<FrameChoice> FrameChoice::byRecent(const QList<FrameChoice> &choices, const QStringList &recentKeys)
{
    QList<FrameChoice> ordered;
    for (const QString &key : recentKeys)
        for (const FrameChoice &choice : choices)
            if (choice.key() == key && !ordered.contains(choice))
                ordered.append(choice);
    for (const FrameChoice &choice : choices)
        if (!recentKeys.contains(choice.key()))
            ordered.append(choice);
    return ordered;
}

// The order counts when this list is passed to codes: on a shared code the studio frame keeps the
// plain one, before local frames and built-in styles.
QList<FrameChoice> FrameChoice::all(const QList<SlotFrame> &studio, const QList<SlotFrame> &local)
{
    QList<FrameChoice> choices;
    for (const SlotFrame &frame : studio)
        choices.append(ofSlot(frame));
    for (const SlotFrame &frame : local)
        choices.append(ofSlot(frame));
    for (const BoothFrameStyle &style : builtInFrameStyles())
        choices.append(ofStyle(style));
    return choices;
}

const QList<StripLayout> &offeredLayouts()
{
    // Built once and kept for the life of the program, so the returned reference stays valid.
    static const QList<StripLayout> layouts = {StripLayout::single4x6,   StripLayout::pair4x6,
                                               StripLayout::stack4x6x3,  StripLayout::strip2x6x3,
                                               StripLayout::double2x6x4, StripLayout::grid4x6};
    return layouts;
}

int photosPerLayout(StripLayout layout)
{
    const StripMetrics &numbers = metrics(layout);
    // The number of cells in the grid: two rows of two columns take four photos.
    return numbers.rows * numbers.cols;
}

QSet<int> builtInPhotoCounts()
{
    // A set, because layouts can share a count: two layouts of four photos add a single 4.
    QSet<int> counts;
    for (StripLayout layout : offeredLayouts())
        counts.insert(photosPerLayout(layout));
    return counts;
}

} // namespace lumivare
