#pragma once

// MoreGamesData: the feed of other apps shown on the more-games page, and its icon cache.
//
//   auto feed = MoreGamesData::create(Utils::sharedUtils().moreGamesURL() + "&format=json");
//   feed->refresh();              // returns at once; answers arrive between frames
//   ...
//   if (feed->isReady()) {
//       for (const auto& app : (*feed->getData())["apps"]) { app["icon_file"] ... }
//   }
//
// A refresh downloads the feed (a JSON object whose "apps" list names each app's "icon",
// "name", and optionally "url" and "click_callback"), then walks the apps one at a time and
// fetches each icon into the folder "more-games-icons" of the writable directory, named by the
// text after the last "/" of its address. An icon file already there is used as it is and
// never downloaded again. The model adds "icon_file", the icon's full path, to each app whose
// icon it has in hand. The feed is ready when the feed and all its icons are in hand; a failed
// refresh leaves it failed until the next refresh. At most one refresh runs at a time.
//
// The feed comes from outside: a feed nested deeper than kMaxFeedDepth is refused unread, the
// logged copy of the feed is cut short, and an icon whose cache name is not a plain file name
// ("", ".", "..", separators, control characters) counts as failed and nothing is written for
// it.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

class HttpRequest;
struct HttpResult;

class MoreGamesData : public std::enable_shared_from_this<MoreGamesData> {
  public:
    // The icon cache's folder inside the writable directory.
    static constexpr const char* kIconFolder = "more-games-icons";
    // A feed nested deeper than this is refused before it is decoded.
    static constexpr int kMaxFeedDepth = 32;

    // A model in the initial state (not ready, no error, not refreshing) for the feed address.
    static std::shared_ptr<MoreGamesData> create(std::string url);
    explicit MoreGamesData(std::string feedUrl);

    std::string url;
    bool _isReady = false;
    bool _hasError = false;
    bool _isRefreshing = false;
    // The decoded feed; absent until a body has been decoded.
    std::optional<nlohmann::json> jsonTable;

    bool isReady() const { return _isReady; }
    bool hasError() const { return _hasError; }
    bool isRefreshing() const { return _isRefreshing; }
    const nlohmann::json* getData() const { return jsonTable ? &*jsonTable : nullptr; }

    // Starts a refresh; returns at once. Ignored (and logged) while one runs.
    void refresh();

    // Completion of an icon fetch: success, whether it came from the cache, the icon's path.
    using IconCompletion = std::function<void(bool ok, bool fromCache, const std::string& path)>;
    // Gets the icon at `iconUrl` into the cache, from the file already there or by download.
    void fetchIconFile(const std::string& iconUrl, const IconCompletion& completion);

    // The apps of a feed, in order (empty when the feed has no "apps" list).
    static const nlohmann::json& appsOf(const nlohmann::json* feed);

    // The text field `key` of an app record, or "" when the record has no such text.
    static std::string textOf(const nlohmann::json& app, const char* key);

    // The icon's cache name: the text after the last "/" of its address.
    static std::string iconFileName(std::string_view iconUrl);
    // True for a name that may be created inside the writable directory.
    static bool isSafeIconFileName(std::string_view name);

  private:
    void onFeedAnswer(const HttpResult& result);
    void walkIcons(std::size_t index);
    void finishWalk();

    std::shared_ptr<HttpRequest> _feedRequest;
    std::shared_ptr<HttpRequest> _iconRequest;
};

namespace G {
// The shared feed, made at start-up from the native more-games address.
inline std::shared_ptr<MoreGamesData> moreGamesData;
}  // namespace G
