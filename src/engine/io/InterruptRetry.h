#pragma once

#include <cerrno>
#include <type_traits>

// A signal that arrives during a system call makes it fail with EINTR, though nothing went wrong
// with the file. Such a call is made again, unless the program has a stop signal check and it says
// the signal asked to stop: the call then fails with EINTR and the operation ends as its caller
// ends a stop. The window registers no check; parcelon registers its Ctrl+C, SIGTERM and SIGHUP.
void setStopSignalCheck(bool (*stopSignalled)());
bool interruptedToStop();

// For calls that fail with -1, or with nullptr (opendir).
template <typename SystemCall>
auto retryOnInterrupt(SystemCall call) {
    for (;;) {
        const auto result = call();
        bool failed = false;
        if constexpr (std::is_pointer_v<decltype(result)>)
            failed = result == nullptr;
        else
            failed = result == -1;
        if (!failed || errno != EINTR || interruptedToStop())
            return result;
    }
}
