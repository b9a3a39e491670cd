/*
 * Provides the shared services object and a fallback for when none is installed. sharedUtils()
 * picks between the two on every call, so installing or removing an instance takes effect at the
 * next call. The fallback reads files through the engine and otherwise logs, returns an empty
 * result or does nothing.
 */
#include "core/utils.h"

#include "engine/file_utils.h"
#include "engine/log.h"

namespace {

// Used until the shell installs the real bridge: files through the engine, nothing else.
class QuietUtils final : public Utils {
  public:
    bool isFileExist(const std::string& path) override {
        return engine::FileUtils::getInstance().isFileExist(path);
    }
    std::unique_ptr<NativeData> getFileData(const std::string& name) override {
        auto& files = engine::FileUtils::getInstance();
        // Checking first keeps a missing file, which gives null, apart from an empty one, which
        // gives an object with an empty string.
        if (!files.isFileExist(name)) {
            return nullptr;
        }
        return std::make_unique<NativeData>(files.getStringFromFile(name));
    }
    bool transparentHitTest(const engine::Node&, const engine::Vec2&) override { return false; }
    std::string moreGamesURL() override { return {}; }
    void pauseGame() override {}
    void resumeGame() override {}
    void rateUsGP() override {}
    void setColorDim(engine::Node&, bool) override {}
    void startAlertView(const std::string&, const std::string& message, const std::string&,
                        const std::string&, AnswerCallback) override {
        engine::log("Utils: no native services, alert not shown: %s", message.c_str());
    }
    void messageBox(const std::string&, const std::string& message, const std::string&,
                    std::function<void()>) override {
        engine::log("Utils: no native services, message box not shown: %s", message.c_str());
    }
    void saveToPhotosAlbum(const std::string&, AnswerCallback callback) override {
        // Reports failure at once, before this call returns, so a caller waiting for the answer is
        // not left hanging.
        if (callback) {
            callback("saveToPhotosAlbumFailed");
        }
    }
    void openURL(const std::string& url) override {
        engine::log("Utils: no native services, not opening %s", url.c_str());
    }
    std::shared_ptr<HttpRequest> httpGet(const std::string& url, HttpCallback, bool,
                                         const std::string&) override {
        engine::log("Utils: no native services, GET %s not sent", url.c_str());
        return nullptr;
    }
};

std::shared_ptr<Utils>& installed() {
    static std::shared_ptr<Utils> instance;
    return instance;
}

}  // namespace

Utils& Utils::sharedUtils() {
    // Lives until the program ends, unlike an installed instance: a reference to that one is good
    // only while something still owns it.
    static QuietUtils quiet;
    auto& current = installed();
    return current ? *current : quiet;
}

std::shared_ptr<Utils> Utils::install(std::shared_ptr<Utils> utils) {
    // Moving leaves the slot null until the next line fills it. The result is null when the
    // fallback was in use, and passing that null back to install() restores the fallback.
    auto previous = std::move(installed());
    installed() = std::move(utils);
    return previous;
}
