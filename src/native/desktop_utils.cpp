/*
 * Answers the game's platform calls on the desktop by handing them to helper objects for links,
 * album, HTTP, dialogs and dimming, or to the engine's singletons. Callbacks may be empty for
 * dialogs and album saves, and are checked before use.
 */
#include "native/desktop_utils.h"

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "native/settings.h"
#include "native/transparent_hit_test.h"

namespace native {

namespace {

// Fills only the hooks the caller left empty, so those given to the constructor win. The writable
// path is looked up when the hook runs, not when it is set.
HttpOptions withDefaults(HttpOptions http) {
    if (!http.writableDirectory) {
        http.writableDirectory = [] { return engine::FileUtils::getInstance().getWritablePath(); };
    }
    if (!http.postToMain) {
        http.postToMain = [](std::function<void()> fn) {
            engine::Director::getInstance().postTask(std::move(fn));
        };
    }
    return http;
}

std::string albumDirectory() {
    const auto& configured = settings().albumDirectory;
    if (!configured.empty()) {
        return configured;
    }
    // The name is appended without a separator, so the writable path has to end with one.
    return engine::FileUtils::getInstance().getWritablePath() + "album";
}

void postToGame(std::function<void()> fn) {
    engine::Director::getInstance().postTask(std::move(fn));
}

}  // namespace

DesktopUtils::DesktopUtils(HttpOptions http)
    : _urlOpener(UrlOpener::Options{.headless = settings().headless}),
      _album(albumDirectory),
      _http(withDefaults(std::move(http))),
      _dialogView(std::make_unique<DialogView>(_dialogs)) {}

// Defaulted here, where DialogView is a complete type, as unique_ptr needs to delete it.
DesktopUtils::~DesktopUtils() = default;

bool DesktopUtils::isFileExist(const std::string& path) {
    return engine::FileUtils::getInstance().isFileExist(path);
}

std::unique_ptr<NativeData> DesktopUtils::getFileData(const std::string& name) {
    auto& files = engine::FileUtils::getInstance();
    // Checking first sets a missing asset, which gives null, apart from an empty file, which gives
    // an object with empty data.
    if (!files.isFileExist(name)) {
        engine::log("Utils: asset %s not found", name.c_str());
        return nullptr;
    }
    return std::make_unique<NativeData>(files.getStringFromFile(name));
}

bool DesktopUtils::transparentHitTest(const engine::Node& node, const engine::Vec2& localPoint) {
    return isTransparentAt(node, localPoint);
}

std::string DesktopUtils::moreGamesURL() {
    return settings().moreGamesURL;
}

void DesktopUtils::pauseGame() {
    engine::Director::getInstance().pause();
}

void DesktopUtils::resumeGame() {
    engine::Director::getInstance().resume();
}

void DesktopUtils::rateUsGP() {
    // Going through openURL makes the current headless setting apply here too.
    openURL("market://details?id=" + settings().storePackage);
}

void DesktopUtils::setColorDim(engine::Node& node, bool on) {
    _dimmer.set(node, on);
}

void DesktopUtils::startAlertView(const std::string& title, const std::string& message,
                                  const std::string& button1, const std::string& button2,
                                  AnswerCallback callback) {
    // Button number 1 is reported as alertViewYes and any other as alertViewNo, whatever the
    // captions say, so the agreeing choice belongs in button1.
    _dialogs.open({title, message, {button1, button2}, [callback](int button) {
                       if (callback) {
                           callback(button == 1 ? "alertViewYes" : "alertViewNo");
                       }
                   }});
}

void DesktopUtils::messageBox(const std::string& title, const std::string& message,
                              const std::string& button, std::function<void()> callback) {
    _dialogs.open({title, message, {button}, [callback](int) {
                       if (callback) {
                           callback();
                       }
                   }});
}

void DesktopUtils::saveToPhotosAlbum(const std::string& path, AnswerCallback callback) {
    // The album is written before this method returns and only the answer waits. The task captures
    // copies of the flag and callback, because the locals are gone when it runs.
    bool saved = _album.add(path).has_value();
    // Answered between frames, as the system would.
    postToGame([callback, saved] {
        if (callback) {
            callback(saved ? "saveToPhotosAlbumSuccess" : "saveToPhotosAlbumFailed");
        }
    });
}

void DesktopUtils::openURL(const std::string& url) {
    // The constructor copied this setting once; copying it again lets a later change count for
    // this link.
    _urlOpener.options().headless = settings().headless;
    _urlOpener.open(url);
}

std::shared_ptr<HttpRequest> DesktopUtils::httpGet(const std::string& url, HttpCallback callback,
                                                   bool saveToFile, const std::string& fileName) {
    return _http.get(url, std::move(callback), saveToFile, fileName);
}

}  // namespace native
