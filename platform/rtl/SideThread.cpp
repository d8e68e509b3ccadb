/*
 * Starts a pthread away from the processor its creator is running on and joins it in the
 * destructor. The constructor packs the work and the creator's affinity mask into a heap-allocated
 * Start; Run takes ownership of it on the new thread, restores the mask if the start was moved,
 * and then calls the work.
 */
#include "platform/rtl/SideThread.h"

#include <memory>
#include <system_error>

#include <sched.h>

namespace {

struct Start {
    std::function<void()> work;
    cpu_set_t allowed;
    bool moved = false; // started away from its creator: `allowed` is given back once it runs
};

void* Run(void* argument) {
    const std::unique_ptr<Start> start(static_cast<Start*>(argument));
    if (start->moved)
        pthread_setaffinity_np(pthread_self(), sizeof start->allowed, &start->allowed);
    start->work();
    return nullptr;
}

} // namespace

SideThread::SideThread(std::function<void()> work) {
    auto start = std::make_unique<Start>();
    start->work = std::move(work);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    const int here = sched_getcpu();
    if (here >= 0 && sched_getaffinity(0, sizeof start->allowed, &start->allowed) == 0) {
        cpu_set_t elsewhere = start->allowed;
        CPU_CLR(here, &elsewhere);
        // With processors {0, 1} allowed and the creator on 0, `elsewhere` is {1}; with {0} alone
        // it is empty and the attributes keep their default.
        start->moved = CPU_COUNT(&elsewhere) > 0 &&
                       pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere) == 0;
    }
    const int failed = pthread_create(&thread_, &attributes, Run, start.get());
    pthread_attr_destroy(&attributes);
    if (failed)
        throw std::system_error(failed, std::generic_category(), "cannot start a thread");
    start.release(); // the thread owns it now
}

SideThread::~SideThread() {
    pthread_join(thread_, nullptr);
}
