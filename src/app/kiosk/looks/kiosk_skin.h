#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>
#include <utility>

namespace lumivare {

// The family of customer screens a look shows.
enum class KioskScreens { shared, mirelo, christmas };

// Painted decorations of a look. No look has any, and no screen varies on it.
enum class KioskDecor { none };

// A variable-font axis by its tag, with its value ("SOFT", 100).
using FontAxis = std::pair<QString, qreal>;

// What a look changes on every kiosk screen beyond the theme: the screen family, framed or flat
// cards, the backdrop, fonts and the brand texts. An unset field falls back as its accessor says;
// a default-constructed skin is the default skin of screens outside any look.
struct KioskSkin {
    KioskScreens family = KioskScreens::shared;
    // Cards and buttons with a border and a hard offset shadow, and the framed layouts of the
    // shooting and end screens. A framed skin always has an ink.
    bool framed = false;
    std::optional<QColor> backdrop{};      // none: no backdrop
    std::optional<QColor> backdropGlow{};  // none: the backdrop colour
    std::optional<QColor> cardFill{};      // none: the palette's surface
    std::optional<QColor> ink{};           // card borders and hard shadows; none: the palette's text
    qreal borderWidth = 0;                 // 0: no border
    qreal radius = 4;                      // corners of skin cards
    QPointF shadowOffset{};                // zero: no shadow
    std::optional<qreal> controlRadius{};  // buttons and other controls; none: 4
    std::optional<QColor> softAccent{};    // disabled primary buttons, pending-upload dot; none: the line
    std::optional<QString> displayFont{};  // display and title texts; none: the body font
    QList<FontAxis> displayAxes{};         // further axes of the display font, in order
    std::optional<QString> bodyFont{};     // the look's themes; none: the app's default family
    std::optional<QString> wordmark{};     // may hold {studio}; none: the studio name
    std::optional<QString> tagline{};      // under the wordmark of the client-skin screens
    std::optional<QString> wordmarkFont{}; // none: the display style
    std::optional<QColor> buttonTint{};    // disabled tint of the client-skin buttons
    std::optional<QColor> buttonShadow{};  // shadow colour of the client-skin buttons
    std::optional<QString> caption{};      // with the clock in the framed shooting layout
    std::optional<QString> footer{};       // footer of the client-skin welcome screen
    std::optional<QString> thanks{};       // thank-you line of the client-skin QR screen
    KioskDecor decor = KioskDecor::none;

    static constexpr qreal kDefaultControlRadius = 4;

    QColor cardFillOr(const QColor &surface) const { return cardFill.value_or(surface); }
    QColor inkOr(const QColor &text) const { return ink.value_or(text); }
    QColor softAccentOr(const QColor &line) const { return softAccent.value_or(line); }
    // The centre colour of the backdrop; none without a backdrop.
    std::optional<QColor> glow() const
    {
        return backdrop ? std::optional(backdropGlow.value_or(*backdrop)) : std::nullopt;
    }
    qreal controlRadiusOrDefault() const { return controlRadius.value_or(kDefaultControlRadius); }
    bool hasBorder() const { return borderWidth > 0; }
    bool hasShadow() const { return !shadowOffset.isNull(); }

    bool operator==(const KioskSkin &other) const = default;
};

} // namespace lumivare
