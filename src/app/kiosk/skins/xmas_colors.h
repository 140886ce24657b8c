#pragma once

#include <QColor>

namespace lumivare::xmas {

// The Christmas look's colours by role.
inline const QColor pine{0xFF0F3527};  // text
inline const QColor cream{0xFFFFF8EC}; // cards, text on green
inline const QColor red{0xFFB3202A};
inline const QColor darkRed{0xFF861820};
inline const QColor gold{0xFFE8C46A};
inline const QColor greyGreen{0xFF5A6B5E};  // secondary text
inline const QColor beige{0xFFE3D2AE};      // outlines
inline const QColor pale{0xFFF6EBD6};       // disabled fills
inline const QColor layerGreen{0xFF0D3326}; // the dark layer under modals

inline QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

} // namespace lumivare::xmas
