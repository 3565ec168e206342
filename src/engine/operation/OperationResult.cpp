/*
 * Gives the system's text for the errno, or nothing when none was recorded.
 */
#include "engine/operation/OperationResult.h"

#include "engine/operation/SystemError.h"

std::string OperationError::reason() const {
    return systemError == 0 ? std::string() : systemErrorText(systemError);
}
