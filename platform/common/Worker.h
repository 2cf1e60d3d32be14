#pragma once
// One background thread that runs posted jobs in posting order: the thread a
// stand-in service does its work on. WaitIdle() blocks until every job posted
// before it has run; the destructor runs what is still queued, then joins.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class Worker {
public:
    explicit Worker(std::string name);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Post(std::function<void()> job);
    void WaitIdle();
    bool OnWorkerThread() const { return std::this_thread::get_id() == thread.get_id(); }
    const std::string& Name() const { return name; }

private:
    void Run();

    std::string name;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    std::uint64_t posted = 0;
    std::uint64_t done = 0;
    bool stopping = false;
    std::thread thread;
};

}  // namespace platform
