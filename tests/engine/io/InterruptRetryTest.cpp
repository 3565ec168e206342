#include "engine/io/InterruptRetry.h"
#include "engine/EngineTestSupport.h"
#include "engine/io/FileHandle.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

extern "C" void IgnoreSignal(int) {}

bool AlwaysStop() {
    return true;
}

} // namespace

// Opening a FIFO waits for its writer, and a signal whose handler asks for no restart breaks the
// wait off with EINTR, as a Ctrl+C does in parcelon.
TEST(InterruptRetry, InterruptedOpenRetriedUnlessStop) {
    struct sigaction action = {};
    action.sa_handler = IgnoreSignal;
    sigemptyset(&action.sa_mask);
    struct sigaction previous = {};
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
    const struct {
        const char* title;
        bool (*stopCheck)();
        int result;
    } cases[] = {
        {"a signal that is no stop", nullptr, 0},
        {"a stop signal", AlwaysStop, EINTR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TempDir dir;
        const std::string fifo = dir / "fifo";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        setStopSignalCheck(c.stopCheck);
        std::atomic<bool> done{false};
        int result = -1;
        std::thread reader([&] {
            FileHandle handle;
            result = openForReading(fifo, handle);
            done = true;
        });
        for (int i = 0; i < 5 && !done; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ::pthread_kill(reader.native_handle(), SIGUSR1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The writer that ends the wait, if the reader still waits; without one this fails at once.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        reader.join();
        if (writer >= 0)
            ::close(writer);
        EXPECT_EQ(result, c.result);
    }
    setStopSignalCheck(nullptr);
    ::sigaction(SIGUSR1, &previous, nullptr);
}
