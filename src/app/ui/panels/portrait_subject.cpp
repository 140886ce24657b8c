/*
 * Gives each kind of subject its key, its English label and starting values for eleven portrait
 * adjustments. apply writes the row of its kind over a copy of the given adjustments and leaves
 * the other fields alone.
 */
#include "ui/panels/portrait_subject.h"

namespace lumivare::ui {

namespace {

// The rows below fill this by position and all members are doubles, so a swapped pair would still
// compile.
struct Start {
    double skinSmooth, textureKeep, blemish, shine, evenTone, eyeBags, foreheadWrinkle, eyeWrinkle, nasolabial,
        eyeBrighten, faceSlim;
};

// In the order of Subject::Kind.
constexpr std::array<Start, 4> kStarts = {{
    {0.5, 0.45, 0.5, 0.3, 0.25, 0.4, 0.2, 0.2, 0.2, 0.3, 0.25},
    {0.25, 0.7, 0.5, 0.5, 0.2, 0.35, 0.15, 0.15, 0.1, 0.2, 0},
    {0.15, 0.8, 0.2, 0.2, 0.1, 0, 0, 0, 0, 0.15, 0},
    {0.35, 0.6, 0.4, 0.3, 0.3, 0.5, 0.4, 0.4, 0.35, 0.25, 0.1},
}};

} // namespace

QString Subject::key() const
{
    switch (kind_) {
    case female:
        return QStringLiteral("female");
    case male:
        return QStringLiteral("male");
    case child:
        return QStringLiteral("child");
    case senior:
        return QStringLiteral("senior");
    }
    return {};
}

QString Subject::label() const
{
    switch (kind_) {
    case female:
        return QStringLiteral("Female");
    case male:
        return QStringLiteral("Male");
    case child:
        return QStringLiteral("Child");
    case senior:
        return QStringLiteral("Senior");
    }
    return {};
}

Adjustments Subject::apply(const Adjustments &a) const
{
    // The kind's number is the row index. A 0 in a row is written like any other value: the third
    // row sets eyeBags to 0 even if it stood at 0.4.
    const Start &s = kStarts[size_t(kind_)];
    return a.copyWith({
        .skinSmooth = s.skinSmooth,
        .eyeBrighten = s.eyeBrighten,
        .faceSlim = s.faceSlim,
        .textureKeep = s.textureKeep,
        .blemish = s.blemish,
        .shine = s.shine,
        .evenTone = s.evenTone,
        .eyeBags = s.eyeBags,
        .foreheadWrinkle = s.foreheadWrinkle,
        .eyeWrinkle = s.eyeWrinkle,
        .nasolabial = s.nasolabial,
    });
}

} // namespace lumivare::ui
