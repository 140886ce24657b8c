#pragma once

#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include <optional>

namespace lumivare {

// The paper sizes photos are printed on. Every page is portrait.
enum class PrintSize { in4x6, in2x6, in5x7, a6, a5, a4 };

inline constexpr PrintSize kPrintSizes[] = {PrintSize::in4x6, PrintSize::in2x6, PrintSize::in5x7,
                                            PrintSize::a6,    PrintSize::a5,    PrintSize::a4};

// The stored form: the member name ("in4x6").
QString toText(PrintSize size);
std::optional<PrintSize> printSizeFromText(const QString &text);

// What the screens show ("4×6 in (10×15 cm)", translated; the A sizes as they are).
QString label(PrintSize size);

// Width and height of the page in PDF points (72 per inch).
QSizeF pagePoints(PrintSize size);

// How a printer may take the paper size of a page format.
enum class PaperMatch {
    exact,        // a custom paper of exactly the page's size
    printerPaper, // the printer's own paper of that size where it has one
};

// The page format of the size: its width and height, portrait, all four margins 0.
QPageLayout pageFormat(PrintSize size, PaperMatch match = PaperMatch::exact);

} // namespace lumivare
