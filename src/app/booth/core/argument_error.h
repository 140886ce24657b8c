#pragma once

#include "base/errors.h"

namespace lumivare {

// A call with an argument that does not allow the operation ("No photos" for an empty list).
class ArgumentError : public Error {
public:
    ArgumentError(const QString &argument, const QString &message) : Error(message), argument_(argument) {}
    // The parameter at fault ("imagePaths").
    const QString &argument() const { return argument_; }

private:
    QString argument_;
};

} // namespace lumivare
