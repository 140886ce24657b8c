/*
 * Turns a code point into pixels, from the icon font where it has the character and otherwise from
 * a painter function. The font is loaded once, on first use, and paint is the one place that
 * chooses between the two sources. pixmap calls paint on a transparent square, and icon gathers
 * pixmaps for two pixel ratios and up to two button states.
 */
#include "ui/widgets/glyph.h"

#include "ui/widgets/painted_glyphs.h"
#include "ui/widgets/widgets_log.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QSet>

namespace lumivare::ui {

namespace {

// The icon font as compiled into the resources (icon_font.cmake).
constexpr auto kFontResource = ":/fonts/MaterialIcons-Regular.ttf";
// Painted glyphs are drawn in the font's 24-unit design grid.
constexpr qreal kDesignGrid = 24;

// On failure the family stays empty and the raw font invalid, so inFont is false for every code
// point and only painted glyphs remain.
struct IconFont {
    QString family;
    QRawFont characters; // for the character map only

    IconFont()
    {
        QFile file(QString::fromLatin1(kFontResource));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcWidgets) << "icon font: cannot open" << kFontResource;
            return;
        }
        const QByteArray data = file.readAll();
        const int id = QFontDatabase::addApplicationFontFromData(data);
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            qCWarning(lcWidgets) << "icon font: the font in" << kFontResource << "cannot be registered";
            return;
        }
        family = families.first();
        characters.loadFromData(data, kDesignGrid, QFont::PreferNoHinting);
    }
};

// Built on the first call, which must come after the application object exists, as Qt's font
// database needs it.
const IconFont &iconFont()
{
    static const IconFont font;
    return font;
}

// The set lasts as long as the program, so a missing glyph that is repainted often does not flood
// the log.
void warnMissingOnce(char32_t codePoint)
{
    static QSet<char32_t> warned;
    if (!warned.contains(codePoint)) {
        warned.insert(codePoint);
        qCWarning(lcWidgets).noquote() << QStringLiteral("glyph U+%1 is neither in the icon font nor drawn by us")
                                              .arg(static_cast<uint>(codePoint), 4, 16, QLatin1Char('0'))
                                              .toUpper();
    }
}

} // namespace

QString Glyph::fontFamily()
{
    return iconFont().family;
}

QFont Glyph::font(qreal pixelSize)
{
    QFont font(fontFamily());
    // Qt accepts only pixel sizes above 0, so a tiny box still asks for 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    // Without this Qt could take a missing character from another font.
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool Glyph::inFont(char32_t codePoint)
{
    const QRawFont &characters = iconFont().characters;
    return characters.isValid() && characters.supportsCharacter(static_cast<uint>(codePoint));
}

bool Glyph::isPainted(char32_t codePoint)
{
    return paintedGlyph(codePoint) != nullptr;
}

void Glyph::paint(QPainter &painter, const QRectF &box, char32_t codePoint, const QColor &color)
{
    const qreal side = qMin(box.width(), box.height());
    if (side <= 0)
        return;
    // A box of 40 by 20 gives a square of 20 that starts 10 from the left.
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (inFont(codePoint)) {
        // The font's glyphs fill the em square that stands on the baseline.
        const QFont font = Glyph::font(side);
        const QFontMetricsF metrics(font);
        const qreal em = font.pixelSize();
        // Centres the line's height on the square, then goes down one ascent: side 24, ascent 25
        // and descent 3 put the baseline at -2 + 25 = 23.
        const qreal baseline = square.top() + (side - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
        painter.setFont(font);
        painter.setPen(color);
        // The font size is a whole number, so half the difference is added on the left: side 18.4
        // and em 18 shift by 0.2.
        painter.drawText(QPointF(square.left() + (side - em) / 2, baseline), QString::fromUcs4(&codePoint, 1));
    } else if (const GlyphDrawing drawing = paintedGlyph(codePoint)) {
        painter.translate(square.topLeft());
        painter.scale(side / kDesignGrid, side / kDesignGrid);
        drawing(painter, color);
    } else {
        warnMissingOnce(codePoint);
    }
    painter.restore();
}

QPixmap Glyph::pixmap(char32_t codePoint, int size, const QColor &color, qreal devicePixelRatio)
{
    // Size 18 at ratio 2 has 36 by 36 real pixels, while the painting below still works in 18
    // logical units.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, QRectF(0, 0, size, size), codePoint, color);
    return pixmap;
}

QIcon Glyph::icon(char32_t codePoint, int size, const QColor &color, const QColor &disabled)
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        icon.addPixmap(pixmap(codePoint, size, color, ratio), QIcon::Normal);
        // Without a disabled pixmap, Qt derives the disabled look from the normal one.
        if (disabled.isValid())
            icon.addPixmap(pixmap(codePoint, size, disabled, ratio), QIcon::Disabled);
    }
    return icon;
}

} // namespace lumivare::ui
