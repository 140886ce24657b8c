#pragma once
// The picture of the watermark text: white semi-bold 160 px text on a transparent canvas with a
// soft black shadow, as PNG bytes.

#include <QByteArray>
#include <QFont>
#include <QString>

namespace lumivare::watermark_image {

inline constexpr int kFontPixels = 160;
inline constexpr int kMargin = 16;
inline constexpr int kShadowAlpha = 153;
inline constexpr int kShadowOffsetY = 4;
inline constexpr double kShadowBlurRadius = 12;

// The font of the text: the family of the given font (the application's by default), 160 px,
// semi-bold.
QFont textFont(QFont family = QFont());

// The PNG bytes (with alpha) of the text on one line, painted at (16, 16) on a canvas 32 pixels
// larger than the text; empty when the picture cannot be encoded. Safe off the UI thread.
QByteArray renderPng(const QString &text, const QFont &font);

} // namespace lumivare::watermark_image
