// SPDX-License-Identifier: MIT
// Small waiting primitives for the link threads, on an atomic word and the futex call:
// a wake costs a system call only when a thread really sleeps, and a woken thread goes on
// without taking a lock that its waker may still hold.
#pragma once

#include <atomic>
#include <chrono>
#include <climits>
#include <ctime>
#include <mutex>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tarvik {

namespace sync_detail {

using Clock = std::chrono::steady_clock;

static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free);

// Sleeps while `word` holds `expected`, until woken or the deadline; may return early.
inline void futexWait(std::atomic<int> &word, int expected, Clock::time_point deadline)
{
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero())
        return;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    const timespec relative{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    ::syscall(SYS_futex, reinterpret_cast<int *>(&word), FUTEX_WAIT_PRIVATE, expected, &relative, nullptr, 0);
}

inline void futexWake(std::atomic<int> &word, int count)
{
    ::syscall(SYS_futex, reinterpret_cast<int *>(&word), FUTEX_WAKE_PRIVATE, count, nullptr, nullptr, 0);
}

// Waits until take() succeeds or the time is up, sleeping while `word` is 0. `sleepers`
// counts the threads inside, so that a waker makes the wake call only when one may sleep.
template <typename Take>
bool waitToTake(std::atomic<int> &word, std::atomic<int> &sleepers,
                std::chrono::milliseconds timeout, Take take)
{
    const auto deadline = Clock::now() + timeout;
    ++sleepers;
    bool got = take();
    while (!got && Clock::now() < deadline) {
        futexWait(word, 0, deadline);
        got = take();
    }
    --sleepers;
    return got;
}

}  // namespace sync_detail

// Auto-resetting event: set() wakes one wait; a set with nobody waiting is kept until
// the next wait takes it.
class AutoResetEvent {
public:
    void set()
    {
        if (set_.exchange(1) == 0 && sleepers_.load() > 0)
            sync_detail::futexWake(set_, 1);
    }

    // True when the event was set within the time; resets it.
    bool waitFor(std::chrono::milliseconds timeout)
    {
        return sync_detail::waitToTake(set_, sleepers_, timeout, [this] { return take(); });
    }

private:
    bool take() { return set_.exchange(0) != 0; }

    std::atomic<int> set_{0};
    std::atomic<int> sleepers_{0};
};

// The acknowledgement signal of a link. A sender arms it before it writes a frame, so
// an ACK that comes back before the sender starts waiting still counts; an ACK while
// no frame is outstanding (not armed) is dropped. Arming nests: a send nested inside
// another send (after a reconnection) counts ACKs for both frames.
class AckSignal {
public:
    void arm()
    {
        std::lock_guard lock(mutex_);
        if (armed_++ == 0)
            acks_ = 0;
    }

    void disarm()
    {
        std::lock_guard lock(mutex_);
        if (armed_ > 0 && --armed_ == 0)
            acks_ = 0;
    }

    void pulse()
    {
        {
            std::lock_guard lock(mutex_);
            if (armed_ == 0)
                return;
            ++acks_;
        }
        if (sleepers_.load() > 0)
            sync_detail::futexWake(acks_, INT_MAX);
    }

    // True when an ACK came (since arming) within the time; takes it.
    bool waitFor(std::chrono::milliseconds timeout)
    {
        return sync_detail::waitToTake(acks_, sleepers_, timeout, [this] { return take(); });
    }

private:
    bool take()
    {
        int acks = acks_.load();
        while (acks > 0)
            if (acks_.compare_exchange_weak(acks, acks - 1))
                return true;
        return false;
    }

    std::mutex mutex_;  // arming and pulsing agree on whether a frame is outstanding
    int armed_ = 0;     // guarded by mutex_
    std::atomic<int> acks_{0};
    std::atomic<int> sleepers_{0};
};

}  // namespace tarvik
