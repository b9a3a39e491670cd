#pragma once

// The native services of the desktop player.
//
//   auto utils = std::make_shared<native::DesktopUtils>();   // reads native::settings()
//   Utils::install(utils);
//   ...
//   utils->isDialogOpen();      // replay driver: is an alert or message box up?
//   utils->answerDialog(2);     // replay verb "answer 2": press its second button
//
// Alerts and message boxes are modal overlays above the running scene, answered by a click or
// answerDialog(). The photo album is a folder (settings().albumDirectory, default "album" in
// the writable directory). openURL opens only web and store links through xdg-open, started
// without a shell (headless: logged only). httpGet runs on a worker thread and answers through
// the Director's task queue. pauseGame / resumeGame pause the Director.

#include <memory>
#include <string>

#include "core/utils.h"
#include "native/color_dim.h"
#include "native/dialog_presenter.h"
#include "native/dialog_view.h"
#include "native/http_client.h"
#include "native/photo_album.h"
#include "native/url_opener.h"

namespace native {

class DesktopUtils : public Utils {
  public:
    // Unset fields of `http` get the player's defaults: the engine's writable directory and the
    // Director's task queue.
    explicit DesktopUtils(HttpOptions http = {});
    ~DesktopUtils() override;

    // ---- for the app shell and the replay driver ----
    DialogPresenter& dialogs() { return _dialogs; }
    bool isDialogOpen() const { return _dialogs.isDialogOpen(); }
    // Presses button `number` (1 = first) of the open dialog; false when there is none.
    bool answerDialog(int number) { return _dialogs.answer(number); }
    // The overlay of the open dialog (its panel and button rectangles).
    const DialogView& dialogView() const { return *_dialogView; }
    UrlOpener& urlOpener() { return _urlOpener; }
    PhotoAlbum& photoAlbum() { return _album; }

    // ---- Utils ----
    bool isFileExist(const std::string& path) override;
    std::unique_ptr<NativeData> getFileData(const std::string& name) override;
    bool transparentHitTest(const engine::Node& node, const engine::Vec2& localPoint) override;
    std::string moreGamesURL() override;
    void pauseGame() override;
    void resumeGame() override;
    void rateUsGP() override;
    void setColorDim(engine::Node& node, bool on) override;
    void startAlertView(const std::string& title, const std::string& message,
                        const std::string& button1, const std::string& button2,
                        AnswerCallback callback) override;
    void messageBox(const std::string& title, const std::string& message, const std::string& button,
                    std::function<void()> callback) override;
    void saveToPhotosAlbum(const std::string& path, AnswerCallback callback) override;
    void openURL(const std::string& url) override;
    std::shared_ptr<HttpRequest> httpGet(const std::string& url, HttpCallback callback,
                                         bool saveToFile = false,
                                         const std::string& fileName = {}) override;

  private:
    DialogPresenter _dialogs;
    ColorDimmer _dimmer;
    UrlOpener _urlOpener;
    PhotoAlbum _album;
    HttpClient _http;
    std::unique_ptr<DialogView> _dialogView;
};

}  // namespace native
