#pragma once
// The customer screen's key: the secret a request must carry to be served.

#include <QByteArrayView>
#include <QString>

namespace lumivare {

// 128 random bits from the system's secure source, as 32 lower-case hexadecimal digits.
QString makeAccessKey();
// A text of that form.
bool isAccessKey(const QString &text);
// The given text equals the key, compared in a time that depends on the key's length alone.
bool matchesAccessKey(QByteArrayView given, QByteArrayView key);

} // namespace lumivare
