// The more-games feed through a fake network: the feed's body is the input; icons come back
// as found, from a cache folder in the scratch directory.

#include <deque>
#include <functional>
#include <memory>

#include "engine/file_utils.h"
#include "fuzz_support.h"
#include "screens/more_games_data.h"
#include "support/null_services.h"

namespace {

// Answers each request on the next drain, like the real service between frames.
class FakeNetwork : public test_support::NullUtils {
  public:
    std::string feed;
    std::deque<std::function<void()>> answers;

    std::shared_ptr<HttpRequest> httpGet(const std::string& url, HttpCallback callback,
                                         bool saveToFile, const std::string& fileName) override {
        HttpResult result;
        result.status = 200;
        result.headers = "Content-Type: application/json\r\n";
        result.body = saveToFile ? fileName : (url == "fuzz://feed" ? feed : std::string());
        answers.emplace_back([callback, result] { callback(result); });
        return nullptr;
    }
    void drain() {
        while (!answers.empty()) {
            auto next = std::move(answers.front());
            answers.pop_front();
            next();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog quiet;
    static const bool ready = [] {
        engine::FileUtils::getInstance().setWritablePath((fuzz::scratch() / "writable").string() +
                                                         "/");
        return true;
    }();
    (void)ready;
    auto network = std::make_shared<FakeNetwork>();
    network->feed = std::string(fuzz::text(data, size));
    Utils::install(network);
    auto feed = MoreGamesData::create("fuzz://feed");
    feed->refresh();
    network->drain();
    for (const auto& app : MoreGamesData::appsOf(feed->getData())) {
        (void)MoreGamesData::textOf(app, "name");
        (void)MoreGamesData::textOf(app, "url");
    }
    Utils::install(nullptr);
    return 0;
}
