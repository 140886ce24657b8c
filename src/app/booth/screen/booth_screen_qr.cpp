/*
 * Draws a QR code as one SVG path, with a unit square for each dark module, on a white ground that
 * includes the quiet zone.
 */
#include "booth/screen/booth_screen.h"

#include "qr/qr_code.h"

namespace lumivare {

QString BoothScreen::qrSvg(const QString &text)
{
    const QrCode code = QrCode::encode(text);
    const int quietZone = 4;
    QString squares;
    for (int row = 0; row < code.size(); ++row) {
        for (int column = 0; column < code.size(); ++column) {
            // Row 0, column 2 starts its square at x 6, y 4.
            if (code.isDark(row, column))
                squares += QStringLiteral("M%1 %2h1v1h-1z").arg(column + quietZone).arg(row + quietZone);
        }
    }
    // A code of 21 modules gives a side of 29.
    const int side = code.size() + 2 * quietZone;
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %1\" shape-rendering=\"crispEdges\">"
               "<rect width=\"%1\" height=\"%1\" fill=\"#fff\"/><path fill=\"#000\" d=\"%2\"/></svg>")
        .arg(side)
        .arg(squares);
}

} // namespace lumivare
