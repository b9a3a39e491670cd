#pragma once

// Usage analytics.
//
//   Analytics::shared().startSession(csv->string("flurry key").value_or(""));
//   Analytics::shared().logEvent("level_passed", {{"station", "3"}});
//
// The app shell installs the local recorder (native::LocalAnalytics); until then shared() is a
// stand-in that drops everything. Implementations never log or store the key in the clear.

#include <map>
#include <memory>
#include <string>

class Analytics {
  public:
    using Params = std::map<std::string, std::string>;

    virtual ~Analytics() = default;

    static Analytics& shared();
    static std::shared_ptr<Analytics> install(std::shared_ptr<Analytics> analytics);

    // Starts the service once; later calls are ignored.
    virtual void startSession(const std::string& apiKey) = 0;
    virtual bool isStarted() const = 0;
    virtual void logEvent(const std::string& name, const Params& params = {}) = 0;
};
