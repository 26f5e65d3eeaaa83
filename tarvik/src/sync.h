// Small waiting primitives for the link threads.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tarvik {

// Auto-resetting event: set() wakes one wait; a set with nobody waiting is kept until
// the next wait takes it.
class AutoResetEvent {
public:
    void set()
    {
        {
            std::lock_guard lock(mutex_);
            set_ = true;
        }
        cv_.notify_one();
    }

    // True when the event was set within the time; resets it.
    bool waitFor(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(mutex_);
        const bool got = cv_.wait_for(lock, timeout, [this] { return set_; });
        set_ = false;
        return got;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool set_ = false;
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
        cv_.notify_all();
    }

    // True when an ACK came (since arming) within the time; takes it.
    bool waitFor(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(mutex_);
        if (!cv_.wait_for(lock, timeout, [this] { return acks_ > 0; }))
            return false;
        --acks_;
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    int armed_ = 0;
    int acks_ = 0;
};

}  // namespace tarvik
