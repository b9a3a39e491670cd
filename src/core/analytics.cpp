/*
 * Keeps the one shared analytics service, with a fallback that drops events and remembers only
 * that a session was started. That flag belongs to the fallback, so a service installed later does
 * not learn of the earlier startSession().
 */
#include "core/analytics.h"

namespace {

class NoAnalytics final : public Analytics {
  public:
    void startSession(const std::string&) override { _started = true; }
    bool isStarted() const override { return _started; }
    void logEvent(const std::string&, const Params&) override {}

  private:
    bool _started = false;
};

std::shared_ptr<Analytics>& installed() {
    static std::shared_ptr<Analytics> instance;
    return instance;
}

}  // namespace

Analytics& Analytics::shared() {
    static NoAnalytics none;
    auto& current = installed();
    return current ? *current : none;
}

std::shared_ptr<Analytics> Analytics::install(std::shared_ptr<Analytics> analytics) {
    auto previous = std::move(installed());
    installed() = std::move(analytics);
    return previous;
}
