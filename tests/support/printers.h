/*
 * Overloads of PrintTo, which GoogleTest finds by argument type when it prints a value in a failed
 * check.
 */
#pragma once
// Readable GoogleTest messages for Qt values; included into every test program.

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Gives the full size but only the first 64 bytes in hex, so a large buffer does not flood the
// message.
inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << "bytes(" << bytes.size() << ") " << bytes.left(64).toHex(' ').toStdString();
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[' << list.join(", ").toStdString() << ']';
}

inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ')';
}
