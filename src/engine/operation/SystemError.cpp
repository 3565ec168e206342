#include "engine/operation/SystemError.h"

#include <cstring>

std::string systemErrorText(int systemError) {
    if (systemError == NotRegularFile)
        return "Not a regular file";
    // strerror_r is the thread-safe form; the GNU variant may return a static string.
    char buffer[256] = {};
    return strerror_r(systemError, buffer, sizeof buffer);
}
