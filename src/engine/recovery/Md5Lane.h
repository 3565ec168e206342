#pragma once

#include "engine/recovery/Md5.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// An MD5 made on a thread of its own from copies of the bytes handed to it, so that the thread
// producing them goes on at once. At most a few chunks wait at a time.
class Md5Lane {
public:
    Md5Lane();
    ~Md5Lane();
    Md5Lane(const Md5Lane&) = delete;
    Md5Lane& operator=(const Md5Lane&) = delete;

    void add(const char* data, std::size_t size);
    // Waits for every byte added so far to be hashed.
    Md5Digest digest();

private:
    void run();

    static constexpr std::size_t MostWaiting = 4;
    Md5 m_hash;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::vector<char>> m_waiting;
    bool m_busy = false;
    bool m_ending = false;
    std::thread m_thread;
};
