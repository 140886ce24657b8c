#pragma once

#include "base/errors.h"

namespace lumivare {

// A slot frame could not be added or prepared; the message is already translated for the user.
class SlotFrameException : public Error {
public:
    using Error::Error;
};

} // namespace lumivare
