#include "print/print_size.h"

#include "l10n/tr.h"

#include <QMarginsF>
#include <QPageSize>

namespace lumivare {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;

} // namespace

QString toText(PrintSize size)
{
    switch (size) {
    case PrintSize::in4x6:
        return "in4x6";
    case PrintSize::in2x6:
        return "in2x6";
    case PrintSize::in5x7:
        return "in5x7";
    case PrintSize::a6:
        return "a6";
    case PrintSize::a5:
        return "a5";
    case PrintSize::a4:
        return "a4";
    }
    return "in4x6";
}

std::optional<PrintSize> printSizeFromText(const QString &text)
{
    for (PrintSize size : kPrintSizes) {
        if (toText(size) == text)
            return size;
    }
    return std::nullopt;
}

QString label(PrintSize size)
{
    switch (size) {
    case PrintSize::in4x6:
        return l10n::tr("4×6 in (10×15 cm)");
    case PrintSize::in2x6:
        return l10n::tr("2×6 in strip");
    case PrintSize::in5x7:
        return l10n::tr("5×7 in (13×18 cm)");
    case PrintSize::a6:
        return "A6";
    case PrintSize::a5:
        return "A5";
    case PrintSize::a4:
        return "A4";
    }
    return {};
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
    const QPageSize paper(pagePoints(size), QPageSize::Point, label(size), policy);
    return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

} // namespace lumivare
