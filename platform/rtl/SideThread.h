#pragma once

#include <functional>

#include <pthread.h>

// A thread that does short work beside the thread that starts it (at start-up, after a resize),
// waited for when the object goes. Linux often queues a new thread on its creator's processor,
// where it waits for the busy creator's time slice to end (4 ms and more): this one starts on any
// other processor the process may use, then may run anywhere. With a single processor it starts as
// any thread. The work must not throw.
class SideThread {
public:
    explicit SideThread(std::function<void()> work);
    ~SideThread();
    SideThread(const SideThread&) = delete;
    SideThread& operator=(const SideThread&) = delete;

private:
    pthread_t thread_;
};
