#pragma once

// Stands in for the game thread's task queue: workers post, the test thread runs.
//
//   MainThreadQueue queue;
//   ... {.postToMain = queue.poster()} ...   // what a worker posts its answers with
//   ASSERT_TRUE(queue.runNext());             // runs the next answer here, on the test thread

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class MainThreadQueue {
  public:
    std::function<void(std::function<void()>)> poster() {
        return [this](std::function<void()> fn) {
            {
                std::lock_guard lock(_mutex);
                _tasks.push_back(std::move(fn));
            }
            _posted.notify_all();
        };
    }

    // Runs the next task, waiting for one if needed; false when none came in time.
    bool runNext(std::chrono::seconds limit = std::chrono::seconds(20)) {
        std::function<void()> task;
        {
            std::unique_lock lock(_mutex);
            if (!_posted.wait_for(lock, limit, [this] { return !_tasks.empty(); })) {
                return false;
            }
            task = std::move(_tasks.front());
            _tasks.pop_front();
        }
        task();
        return true;
    }

    std::size_t pending() {
        std::lock_guard lock(_mutex);
        return _tasks.size();
    }

  private:
    std::mutex _mutex;
    std::condition_variable _posted;
    std::deque<std::function<void()>> _tasks;
};
