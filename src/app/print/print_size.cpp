/*
 * Maps each paper size to its stored name, its label and its dimensions, and builds Qt page
 * formats from these. One table serves both directions of the name conversion, and pageFormat()
 * takes its size from pagePoints(), the same source the page layout uses, so image and paper
 * agree.
 */
#include "print/print_size.h"

#include "base/enum_names.h"
#include "l10n/tr.h"

#include <QMarginsF>
#include <QPageSize>

namespace lumivare {

namespace {

// An inch is 72 points or 25.4 mm, so the 105 mm width of A6 comes to about 297.6 points.
constexpr double kPointsPerMm = 72.0 / 25.4;

// The second column is what the preferences store: changing a text there orphans saved settings.
// The third is the source text for translation.
constexpr EnumName<PrintSize> kNameRows[] = {
    {PrintSize::in4x6, "in4x6", "4×6 in (10×15 cm)"},
    {PrintSize::in2x6, "in2x6", "2×6 in strip"},
    {PrintSize::in5x7, "in5x7", "5×7 in (13×18 cm)"},
    {PrintSize::a6, "a6", "A6"},
    {PrintSize::a5, "a5", "A5"},
    {PrintSize::a4, "a4", "A4"},
};
constexpr auto kNames = enumNames("PrintSize", kNameRows);

} // namespace

QString toText(PrintSize size)
{
    return kNames.name(size, PrintSize::in4x6);
}
std::optional<PrintSize> printSizeFromText(const QString &text)
{
    return kNames.fromName(text);
}

QString label(PrintSize size)
{
    // The paper names of the A series read the same in every language.
    const QString label = kNames.label(size);
    return size == PrintSize::a6 || size == PrintSize::a5 || size == PrintSize::a4 ? label : l10n::tr(label);
}

QSizeF pagePoints(PrintSize size)
{
    switch (size) {
    case PrintSize::in4x6:
        return {288, 432};
    case PrintSize::in2x6:
        return {144, 432};
    case PrintSize::in5x7:
        return {360, 504};
    case PrintSize::a6:
        return {105 * kPointsPerMm, 148 * kPointsPerMm};
    case PrintSize::a5:
        return {148 * kPointsPerMm, 210 * kPointsPerMm};
    case PrintSize::a4:
        return {210 * kPointsPerMm, 297 * kPointsPerMm};
    }
    return {288, 432};
}

QPageLayout pageFormat(PrintSize size, PaperMatch match)
{
    const QPageSize::SizeMatchPolicy policy =
        match == PaperMatch::exact ? QPageSize::ExactMatch : QPageSize::FuzzyMatch;
    // FuzzyMatch also accepts a standard paper slightly off these points; ExactMatch does not.
    const QPageSize paper(pagePoints(size), QPageSize::Point, label(size), policy);
    return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

} // namespace lumivare
