#pragma once

#include "engine/model/adjustments.h"

#include <QString>

#include <array>

namespace lumivare::ui {

// A kind of portrait subject and its natural starting point for the portrait sliders.
class Subject {
public:
    enum Kind { female, male, child, senior };

    constexpr Subject(Kind kind) : kind_(kind) {}

    static constexpr std::array<Kind, 4> kAll = {female, male, child, senior};

    Kind kind() const { return kind_; }
    // "female" ...: the end of the chip's element key.
    QString key() const;
    // "Female" ...: English; the chip shows it translated, the history label keeps it.
    QString label() const;
    // The adjustments with the subject's eleven starting values; every other field kept.
    Adjustments apply(const Adjustments &adjustments) const;

private:
    Kind kind_;
};

} // namespace lumivare::ui
