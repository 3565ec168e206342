#pragma once

#include <cerrno>

// A signal that arrives during a system call makes it fail with EINTR, though nothing went wrong
// with the file. Such a call is made again, unless the program has a stop signal check and it says
// the signal asked to stop: the call then fails with EINTR and the operation ends as its caller
// ends a stop. The window registers no check; parcelon registers its Ctrl+C, SIGTERM and SIGHUP.
void setStopSignalCheck(bool (*stopSignalled)());
bool interruptedToStop();

template <typename SystemCall>
auto retryOnInterrupt(SystemCall call) {
    for (;;) {
        const auto result = call();
        if (result != -1 || errno != EINTR || interruptedToStop())
            return result;
    }
}
