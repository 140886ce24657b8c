/*
 * Turns free text into a name part in three passes: refused characters and apostrophes are
 * replaced one code point at a time, white space is then collapsed, and finally the ends are
 * trimmed and the length is cut. The order matters, because the first pass creates blanks that the
 * second has to merge: "a: b" becomes "a  b" and then "a b".
 */
#include "base/safe_name.h"

#include <QRegularExpression>

namespace lumivare {

namespace {

constexpr qsizetype kMaxCodePoints = 60;

bool isRefused(char32_t c)
{
    switch (c) {
    case U'\\':
    case U'/':
    case U':':
    case U'*':
    case U'?':
    case U'"':
    case U'<':
    case U'>':
    case U'|':
        return true;
    default:
        return c < 32 || c == 127;
    }
}

bool isSpaceOrDot(char32_t c)
{
    return c == U'.' || QChar::isSpace(c);
}

// The code points without leading and trailing white space (and dots, when asked).
QString trimmed(const QList<uint> &codePoints, bool dotsToo)
{
    qsizetype begin = 0;
    qsizetype end = codePoints.size();
    const auto strip = [dotsToo](char32_t c) { return dotsToo ? isSpaceOrDot(c) : QChar::isSpace(c); };
    while (begin < end && strip(codePoints[begin]))
        ++begin;
    // For text made of nothing but stripped characters, begin has already reached end, so this
    // loop does not run and the result is empty.
    while (end > begin && strip(codePoints[end - 1]))
        --end;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(codePoints.constData()) + begin, end - begin);
}

} // namespace

QString safeName(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const uint code : text.toUcs4()) {
        const char32_t c = code;
        if (isRefused(c))
            result += QLatin1Char(' ');
        else if (c == U'\'')
            result += QChar(0x2019);
        else
            result += QString::fromUcs4(&c, 1);
    }
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    result.replace(whiteSpace, QStringLiteral(" "));

    QList<uint> codePoints = result.toUcs4();
    result = trimmed(codePoints, true);
    codePoints = result.toUcs4();
    // Counted in code points, so the cut cannot split a surrogate pair: an emoji outside the BMP
    // counts once, not twice.
    if (codePoints.size() > kMaxCodePoints) {
        codePoints.resize(kMaxCodePoints);
        result = trimmed(codePoints, false);
    }
    return result;
}

} // namespace lumivare
