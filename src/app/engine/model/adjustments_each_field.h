#pragma once
// The rows of adjustments_fields.h as typed descriptors, for the operations that go over every
// field: forEachAdjustmentsField(visit) calls visit(field) once per row, in row order, with an
// AdjustmentsField<T> of the row's type.

#include "engine/model/adjustments.h"

#include <QStringView>

#include <optional>
#include <type_traits>

namespace lumivare {

enum class FieldScaling { strength, fixed };
enum class FieldWriting { always, unlessDefault, withLut };
enum class FieldAnalysis { none, positive, nonZero, special };

template <typename T>
struct AdjustmentsField {
    using Type = T;
    T Adjustments::*member;
    std::optional<T> AdjustmentsChanges::*change; // null for a field no copy changes
    QStringView key;
    FieldScaling scaling;
    FieldWriting writing;
    FieldAnalysis analysis;
};

template <typename Visit>
constexpr void forEachAdjustmentsField(Visit &&visit)
{
#define LUMIVARE_ADJUSTMENTS_ROW(member, key, Type, initial, scaling, writing, analysis)                               \
    visit(AdjustmentsField<Type>{&Adjustments::member, &AdjustmentsChanges::member, u"" key, FieldScaling::scaling,    \
                                 FieldWriting::writing, FieldAnalysis::analysis});
#define LUMIVARE_ADJUSTMENTS_KEPT_ROW(member, key, Type, initial, scaling, writing, analysis)                          \
    visit(AdjustmentsField<Type>{&Adjustments::member, nullptr, u"" key, FieldScaling::scaling, FieldWriting::writing, \
                                 FieldAnalysis::analysis});
    LUMIVARE_ADJUSTMENTS_FIELDS(LUMIVARE_ADJUSTMENTS_ROW, LUMIVARE_ADJUSTMENTS_KEPT_ROW)
#undef LUMIVARE_ADJUSTMENTS_ROW
#undef LUMIVARE_ADJUSTMENTS_KEPT_ROW
}

// The JSON key of a field, found by its member.
template <typename T>
QStringView adjustmentsKey(T Adjustments::*member)
{
    QStringView key;
    forEachAdjustmentsField([member, &key](const auto &field) {
        if constexpr (std::is_same_v<typename std::decay_t<decltype(field)>::Type, T>)
            if (field.member == member)
                key = field.key;
    });
    return key;
}

namespace adjustments_fields {

// The closed sets that are stored as their integer.
template <typename T>
inline constexpr bool isIntegerKind = std::is_same_v<T, SkyStyle> || std::is_same_v<T, SkinFinishKind>;

// What the table may say of a field of each type, checked when it compiles.
template <typename T>
constexpr bool fits(const AdjustmentsField<T> &field)
{
    constexpr bool number = std::is_same_v<T, double> || std::is_same_v<T, qint64> || isIntegerKind<T>;
    const bool scalingFits =
        field.scaling == FieldScaling::fixed || std::is_same_v<T, double> || std::is_same_v<T, HslMap>;
    const bool analysisFits =
        field.analysis == FieldAnalysis::none || field.analysis == FieldAnalysis::special || number;
    return scalingFits && analysisFits;
}

constexpr bool tableFits()
{
    bool all = true;
    forEachAdjustmentsField([&all](const auto &field) { all = all && fits(field); });
    return all;
}

static_assert(tableFits(), "only reals and the band map scale, and only numbers decide the analysis");

} // namespace adjustments_fields

} // namespace lumivare
