// The presets that ship with the program, in display order.
#include "presets/preset.h"

namespace lumivare {

namespace {

// Builds one entry of a preset's hsl list, with the three values in the order hue, saturation,
// luminance. All three have to be given, so a zero marks a value the preset leaves alone:
// band(B::yellow, -8, 0.1, 0) shifts the hue by -8, raises the saturation by 0.1 and does not
// touch the luminance.
HslEntry band(HslBand which, double hue, double saturation, double luminance)
{
    return {which, HslAdjust{hue, saturation, luminance}};
}

// Builds the whole list anew at each call; Preset::builtIns is what keeps a single copy. None of
// the entries passes the optional field list, so toJson writes no "fields" for them, and none uses
// the category mine, so Preset::name puts all of their names through the translation.
QList<Preset> makeBuiltIns()
{
    using B = HslBand;
    using C = PresetCategory;
    // The first text of an entry is its id, which PresetStore saves as the choice for the
    // automatic look: after a change of id, a stored choice finds no preset and no automatic
    // adjustments are applied. The second text is the English name that is handed to tr, so an
    // edited name is looked up as a different text. Designated initializers must follow the
    // declaration order of the members of Adjustments, and a member that is not named keeps its
    // default. Entries of one category need not stand together, as PresetStore::categories fixes
    // the order of the categories itself.
    return {
        Preset("natural-clean", "Clean", C::natural,
               {.exposure = 0.15, .contrast = 0.05, .highlights = -0.2, .shadows = 0.15, .vibrance = 0.1}),
        Preset("natural-crisp", "Crisp", C::natural,
               {.contrast = 0.25, .highlights = -0.15, .shadows = 0.1, .saturation = 0.05, .vibrance = 0.2}),
        Preset("portrait-warm", "Warm Skin", C::portrait,
               {.exposure = 0.25,
                .contrast = 0.05,
                .shadows = 0.2,
                .temperature = 0.2,
                .vibrance = 0.15,
                .hsl = {band(B::orange, 0, -0.15, 0.15), band(B::red, 0, -0.1, 0)}}),
        Preset("portrait-soft", "Soft Glow", C::portrait,
               {.exposure = 0.35,
                .contrast = -0.2,
                .highlights = -0.3,
                .shadows = 0.35,
                .saturation = -0.1,
                .hsl = {band(B::orange, 0, 0, 0.2)}}),
        Preset("bright-airy", "Airy", C::bright,
               {.exposure = 0.6,
                .contrast = -0.15,
                .highlights = -0.4,
                .shadows = 0.4,
                .temperature = -0.05,
                .saturation = -0.1,
                .hsl = {band(B::blue, 0, 0, 0.2), band(B::green, 0, -0.3, 0)}}),
        Preset(
            "bright-pastel", "Pastel", C::bright,
            {.exposure = 0.45, .contrast = -0.25, .shadows = 0.3, .tint = 0.08, .saturation = -0.25, .vibrance = 0.2}),
        Preset("film-warm", "Kodak Warm", C::film,
               {.exposure = 0.1,
                .contrast = 0.15,
                .highlights = -0.25,
                .shadows = 0.25,
                .temperature = 0.3,
                .tint = 0.05,
                .saturation = -0.05,
                .hsl = {band(B::yellow, -8, 0.1, 0), band(B::green, 12, -0.25, 0), band(B::blue, -6, -0.2, 0)}}),
        Preset("film-classic-chrome", "Chrome", C::film,
               {.contrast = 0.2,
                .highlights = -0.2,
                .shadows = -0.1,
                .saturation = -0.3,
                .hsl = {band(B::blue, -5, 0.1, -0.2), band(B::red, 0, 0.1, 0)}}),
        Preset("moody-teal", "Teal & Orange", C::moody,
               {.exposure = -0.15,
                .contrast = 0.3,
                .highlights = -0.3,
                .shadows = -0.15,
                .hsl = {band(B::orange, 0, 0.15, 0), band(B::aqua, 10, 0.3, 0), band(B::blue, -15, 0.2, -0.2),
                        band(B::green, 25, -0.4, 0)}}),
        Preset("moody-dark", "Low Key", C::moody,
               {.exposure = -0.35, .contrast = 0.35, .highlights = -0.2, .shadows = -0.3, .saturation = -0.2}),
        Preset("bw-classic", "Classic B&W", C::bw,
               {.contrast = 0.2, .highlights = -0.1, .shadows = 0.1, .saturation = -1.0}),
        Preset("bw-dramatic", "Dramatic B&W", C::bw,
               {.exposure = -0.2, .contrast = 0.45, .highlights = -0.3, .shadows = -0.2, .saturation = -1.0}),
        Preset("booth-korean", "Korean Clear", C::portrait,
               {.exposure = 0.4,
                .contrast = -0.1,
                .highlights = -0.25,
                .shadows = 0.25,
                .temperature = -0.08,
                .tint = 0.06,
                .vibrance = 0.1,
                .hsl = {band(B::orange, 0, -0.1, 0.2), band(B::red, 0, -0.05, 0)}}),
        Preset("booth-peach", "Peach", C::bright,
               {.exposure = 0.3,
                .contrast = -0.05,
                .shadows = 0.15,
                .temperature = 0.12,
                .tint = 0.1,
                .saturation = -0.05,
                .hsl = {band(B::orange, 0, 0, 0.15), band(B::red, 0, -0.1, 0)}}),
        Preset("booth-cool", "Cool Breeze", C::bright,
               {.exposure = 0.2,
                .contrast = 0.05,
                .shadows = 0.1,
                .temperature = -0.25,
                .tint = -0.03,
                .saturation = -0.1,
                .hsl = {band(B::blue, 0, 0, 0.1), band(B::orange, 0, -0.1, 0)}}),
        Preset("film-vintage", "Vintage Fade", C::film,
               {.exposure = 0.05,
                .contrast = -0.2,
                .highlights = -0.2,
                .shadows = 0.3,
                .temperature = 0.15,
                .saturation = -0.35,
                .hsl = {band(B::yellow, -5, 0, 0), band(B::green, 0, -0.3, 0)}}),
        Preset("booth-flash", "Y2K Flash", C::natural,
               {.exposure = 0.15,
                .contrast = 0.35,
                .highlights = -0.1,
                .shadows = -0.1,
                .temperature = 0.05,
                .saturation = 0.15,
                .vibrance = 0.1}),
    };
}

} // namespace

// Gives out a reference to one list that lasts until the program ends, so callers may hold on to
// it; PresetStore::byId takes its address to search it without a copy.
const QList<Preset> &Preset::builtIns()
{
    // Built at the first call, which the language makes thread-safe, and not at program start, so
    // it does not depend on the order in which static objects of other source files are set up.
    static const QList<Preset> presets = makeBuiltIns();
    return presets;
}

} // namespace lumivare
