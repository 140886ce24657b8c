#include "kiosk/settings/format_vnd.h"

namespace lumivare {

QString formatVnd(qint64 amount)
{
    // The magnitude as unsigned, so that the smallest 64-bit amount has one too.
    const quint64 magnitude = amount < 0 ? quint64(0) - quint64(amount) : quint64(amount);
    const QString digits = QString::number(magnitude);
    QString text;
    if (amount < 0)
        text += u'-';
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += u'.';
        text += digits[i];
    }
    return text + QStringLiteral(" \u20AB");
}

} // namespace lumivare
