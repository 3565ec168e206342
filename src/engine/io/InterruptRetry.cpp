/*
 * Keeps the registered stop signal check in an atomic pointer that any thread may read.
 */
#include "engine/io/InterruptRetry.h"

#include <atomic>

namespace {

std::atomic<bool (*)()> stopSignalCheck{nullptr};

} // namespace

void setStopSignalCheck(bool (*stopSignalled)()) {
    stopSignalCheck.store(stopSignalled);
}

bool interruptedToStop() {
    const auto check = stopSignalCheck.load();
    // With no check registered, no interruption counts as a stop.
    return check && check();
}
