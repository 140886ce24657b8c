#include "booth/screen/access_key.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <algorithm>
#include <array>

namespace lumivare {

QString makeAccessKey()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    QByteArray bytes(reinterpret_cast<const char *>(words.data()), sizeof(words));
    return QString::fromLatin1(bytes.toHex());
}

bool isAccessKey(const QString &text)
{
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](QChar c) {
               return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                      (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
           });
}

bool matchesAccessKey(QByteArrayView given, QByteArrayView key)
{
    if (key.isEmpty())
        return false;
    // Every byte of the key is looked at, whatever the given text is, so the time taken tells
    // nothing about how much of a guess was right.
    unsigned difference = given.size() == key.size() ? 0u : 1u;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char guess = i < given.size() ? given[i] : '\0';
        difference |= static_cast<unsigned char>(guess ^ key[i]);
    }
    return difference == 0;
}

} // namespace lumivare
