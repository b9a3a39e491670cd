#pragma once

// Analytics kept on this machine: events in memory and, when a file is given, one JSON object
// per line appended to it (e.g. "<writable>/analytics.jsonl").
//
//   auto analytics = std::make_shared<native::LocalAnalytics>(writable + "analytics.jsonl");
//   Analytics::install(analytics);
//
// The service key is only checked for presence; it is neither kept, logged nor written.

#include <string>
#include <vector>

#include "core/analytics.h"

namespace native {

class LocalAnalytics final : public Analytics {
  public:
    struct Event {
        std::string name;
        Params params;
    };

    explicit LocalAnalytics(std::string filePath = {});

    void startSession(const std::string& apiKey) override;
    bool isStarted() const override { return _started; }
    void logEvent(const std::string& name, const Params& params = {}) override;

    const std::vector<Event>& events() const { return _events; }

  private:
    void append(const Event& event);

    std::string _filePath;
    bool _started = false;
    std::vector<Event> _events;
};

}  // namespace native
