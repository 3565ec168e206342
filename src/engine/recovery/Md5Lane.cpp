#include "engine/recovery/Md5Lane.h"

Md5Lane::Md5Lane()
    : m_thread(&Md5Lane::run, this) {}

Md5Lane::~Md5Lane() {
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void Md5Lane::add(const char* data, std::size_t size) {
    std::vector<char> bytes(data, data + size);
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_waiting.size() < MostWaiting; });
    m_waiting.push_back(std::move(bytes));
    lock.unlock();
    m_changed.notify_all();
}

Md5Digest Md5Lane::digest() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_waiting.empty() && !m_busy; });
    return m_hash.digest();
}

void Md5Lane::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_ending || !m_waiting.empty(); });
        if (m_waiting.empty())
            return;
        std::vector<char> bytes = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_busy = true;
        lock.unlock();
        m_changed.notify_all();
        m_hash.update(bytes.data(), bytes.size());
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}
