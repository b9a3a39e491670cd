#pragma once

// Do-nothing doubles of the native bridge and the advertising service. Test doubles derive
// from these and override only the calls they record or script.

#include <functional>
#include <memory>
#include <string>

#include "core/ads_popup_manager.h"
#include "core/utils.h"

namespace test_support {

class NullUtils : public Utils {
  public:
    bool isFileExist(const std::string&) override { return false; }
    std::unique_ptr<NativeData> getFileData(const std::string&) override { return nullptr; }
    bool transparentHitTest(const engine::Node&, const engine::Vec2&) override { return false; }
    std::string moreGamesURL() override { return {}; }
    void pauseGame() override {}
    void resumeGame() override {}
    void rateUsGP() override {}
    void setColorDim(engine::Node&, bool) override {}
    void startAlertView(const std::string&, const std::string&, const std::string&,
                        const std::string&, AnswerCallback) override {}
    void messageBox(const std::string&, const std::string&, const std::string&,
                    std::function<void()>) override {}
    void saveToPhotosAlbum(const std::string&, AnswerCallback) override {}
    void openURL(const std::string&) override {}
    std::shared_ptr<HttpRequest> httpGet(const std::string&, HttpCallback, bool,
                                         const std::string&) override {
        return nullptr;
    }
};

using NullAds = NoAdsPopupManager;

// Has a full-screen advertisement up the whole time (the game pauses for one only then).
class CoveringAds : public NullAds {
  public:
    bool fullScreenAdIsShowing() override { return true; }
};

}  // namespace test_support
