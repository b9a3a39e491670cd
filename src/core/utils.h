#pragma once

// The native services bridge: what the game needs from the system that the engine lacks.
//
//   Utils& u = Utils::sharedUtils();
//   u.startAlertView("", "Start again?", "Yes", "Cancel", [](const std::string& answer) {
//       if (answer == "alertViewYes") { ... }   // the first button
//   });
//   u.httpGet(url, [](const HttpResult& r) { if (r.status == 200) use(r.body); });
//   u.httpGet(iconUrl, onSaved, true, "icon.png");   // r.body is the full path written
//
// The app shell installs the desktop implementation (native::DesktopUtils) with
// Utils::install(); tests install a double. Until something is installed, sharedUtils() is a
// quiet stand-in: files are looked up through the engine's FileUtils, dialogs never answer,
// downloads fail with status 0, and everything else does nothing.
// Every callback runs on the game's thread, between frames.

#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"

namespace engine {
class Node;
}

// The whole content of an asset file; destroying it frees it.
class NativeData {
  public:
    explicit NativeData(std::string data) : _data(std::move(data)) {}
    const std::string& getData() const { return _data; }

  private:
    std::string _data;
};

// Outcome of one HTTP GET. `status` is the HTTP status (0 when no response came: refused,
// timed out, too large, or the file could not be written). `body` is the response text, or,
// for a request saved to a file, the full path of the file written (empty when nothing was).
struct HttpResult {
    int status = 0;
    std::string headers;
    std::string body;
};
using HttpCallback = std::function<void(const HttpResult&)>;

// One request in flight. The service keeps it alive until its callback has run; the caller may
// keep the handle to cancel (the callback then never runs), or drop it.
class HttpRequest {
  public:
    virtual ~HttpRequest() = default;
    virtual void cancel() = 0;
};

class Utils {
  public:
    using AnswerCallback = std::function<void(const std::string& result)>;

    virtual ~Utils() = default;

    // The shared instance (the installed one, or the quiet stand-in).
    static Utils& sharedUtils();
    // Installs the shared instance; null puts the stand-in back. Returns the previous one.
    static std::shared_ptr<Utils> install(std::shared_ptr<Utils> utils);

    // True when the file exists: a bare name among the app's assets (e.g. "assets.pak") or a
    // full path.
    virtual bool isFileExist(const std::string& path) = 0;
    // The whole asset file, or null when it cannot be read.
    virtual std::unique_ptr<NativeData> getFileData(const std::string& name) = 0;
    // True when the node's drawn pixel under `localPoint` (node space) is transparent.
    virtual bool transparentHitTest(const engine::Node& node, const engine::Vec2& localPoint) = 0;
    // The more-games feed address, already carrying a query string; empty when not configured.
    virtual std::string moreGamesURL() = 0;
    // Stop and restart the game loop (actions, timers, frame updates).
    virtual void pauseGame() = 0;
    virtual void resumeGame() = 0;
    // Opens this app's rating page in the store.
    virtual void rateUsGP() = 0;

    // On: the node is drawn darker; off: its normal colour returns.
    virtual void setColorDim(engine::Node& node, bool on) = 0;
    // A modal two-button alert; the callback runs once, with "alertViewYes" for the first button.
    virtual void startAlertView(const std::string& title, const std::string& message,
                                const std::string& button1, const std::string& button2,
                                AnswerCallback callback) = 0;
    // A modal one-button box; the callback runs after it is dismissed.
    virtual void messageBox(const std::string& title, const std::string& message,
                            const std::string& button, std::function<void()> callback) = 0;
    // Copies an image file into the photo album; the callback gets "saveToPhotosAlbumSuccess"
    // on success, another text otherwise.
    virtual void saveToPhotosAlbum(const std::string& path, AnswerCallback callback) = 0;
    // Asks the system to open a web or store address. The game asks through the grown-ups'
    // gate (toolkit/grown_ups_gate.h), which calls this and rateUsGP once answered.
    virtual void openURL(const std::string& url) = 0;

    // Asynchronous GET; the callback runs once on the game's thread (unless cancelled).
    virtual std::shared_ptr<HttpRequest> httpGet(const std::string& url, HttpCallback callback,
                                                 bool saveToFile = false,
                                                 const std::string& fileName = {}) = 0;
};
