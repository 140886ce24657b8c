/*
 * Turns failures into text; the exception_ptr form rethrows to learn the type, then uses the other
 * form.
 */
#include "base/errors.h"

namespace lumivare {

QString errorText(const std::exception &error)
{
    // Tried first so that an overridden toString counts; what() has only the message.
    if (const auto *own = dynamic_cast<const Error *>(&error))
        return own->toString();
    return QString::fromUtf8(error.what());
}

QString errorText(const std::exception_ptr &failure, const QString &fallback)
{
    if (!failure)
        return fallback;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return errorText(error);
    } catch (...) {
        return fallback;
    }
}

} // namespace lumivare
