/*
 * Fetches a JSON list of apps, checks it, and then gets the apps' icons one after another, noting
 * each saved file's path in the decoded JSON itself. Control runs from the refresh to the feed's
 * answer, then through the icon walk to its end, where the ready flag is settled. The three state
 * flags and the decoded table are shared by these steps, and the refreshing flag stays up from
 * start to end to keep a second run out. Callbacks reach the model through weak pointers, so a
 * late answer finds it gone rather than dangling.
 */
#include "screens/more_games_data.h"

#include <algorithm>
#include <cstdint>

#include "core/utils.h"
#include "engine/file_utils.h"
#include "engine/log.h"

namespace {

// The deepest nesting of arrays and objects in a JSON text (brackets inside strings skipped),
// counted without building anything; stops counting past `limit`.
int nestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // The result can be at most limit + 1, which is enough for the caller's comparison:
            // with a limit of 32, depth 32 passes and 33 is refused.
            if (deepest > limit) {
                return deepest;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// What the feed's log line shows of the decoded feed at most.
constexpr std::size_t kMaxLoggedFeed = 4096;

}  // namespace

std::shared_ptr<MoreGamesData> MoreGamesData::create(std::string url) {
    // The model must be owned by a shared_ptr, because the requests use weak_from_this() to find
    // it again.
    return std::make_shared<MoreGamesData>(std::move(url));
}

MoreGamesData::MoreGamesData(std::string feedUrl) : url(std::move(feedUrl)) {}

std::string MoreGamesData::iconFileName(std::string_view iconUrl) {
    // "icons/a.png" gives "a.png" and "icons/" gives an empty name, which isSafeIconFileName()
    // then refuses.
    const auto slash = iconUrl.rfind('/');
    return std::string(slash == std::string_view::npos ? iconUrl : iconUrl.substr(slash + 1));
}

bool MoreGamesData::isSafeIconFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (char c : name) {
        // Without the cast, bytes above 0x7F could be negative where char is signed and be taken
        // for control characters, refusing UTF-8 names.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) {
            return false;
        }
    }
    return true;
}

const nlohmann::json& MoreGamesData::appsOf(const nlohmann::json* feed) {
    // Static, so that a reference to it stays valid after the return. The other reference returned
    // points into the feed itself and must not be kept across a refresh, which drops the table.
    static const nlohmann::json kNoApps = nlohmann::json::array();
    if (!feed || !feed->is_object()) {
        return kNoApps;
    }
    auto it = feed->find("apps");
    return it != feed->end() && it->is_array() ? *it : kNoApps;
}

std::string MoreGamesData::textOf(const nlohmann::json& app, const char* key) {
    if (!app.is_object()) {
        return {};
    }
    auto it = app.find(key);
    if (it == app.end()) {
        return {};
    }
    // Gives null for a number, list or other non-text value instead of throwing.
    const auto* text = it->get_ptr<const std::string*>();
    return text ? *text : std::string();
}

void MoreGamesData::refresh() {
    if (_isRefreshing) {
        engine::log("More Games is already fetching data.");
        return;
    }
    _isRefreshing = true;
    _isReady = false;
    _hasError = false;
    jsonTable.reset();

    std::weak_ptr<MoreGamesData> weak = weak_from_this();
    _feedRequest = Utils::sharedUtils().httpGet(url, [weak](const HttpResult& result) {
        if (auto self = weak.lock()) {
            self->onFeedAnswer(result);
        }
    });
    engine::log("HTTP request to %s sent, waiting for response...", url.c_str());
}

void MoreGamesData::onFeedAnswer(const HttpResult& result) {
    engine::log("More Games HTTP code: %d", result.status);
    engine::log("More Games HTTP response header:\n%s", result.headers.c_str());
    if (result.status != 200) {
        engine::log("non-200 HTTP code error.");
        _hasError = true;
    } else if (result.headers.find("application/json") == std::string::npos) {
        // The depth is checked after this and before parsing, so the parser never sees a feed that
        // is nested too deep.
        engine::log("not application/json Content-Type error.");
        _hasError = true;
    } else if (nestingDepth(result.body, kMaxFeedDepth) > kMaxFeedDepth) {
        engine::log("JSON data nested deeper than %d levels, refused.", kMaxFeedDepth);
        _hasError = true;
    } else {
        // With exceptions turned off, bad JSON comes back as a discarded value, tested on the next
        // line.
        auto parsed = nlohmann::json::parse(result.body, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            engine::log("JSON data parse error.");
            jsonTable.reset();
            _hasError = true;
        } else {
            jsonTable = std::move(parsed);
        }
    }
    _feedRequest.reset();
    if (!jsonTable) {
        _isRefreshing = false;
        return;
    }
    // An object without an "apps" list counts as an empty one: the walk ends at once and the feed
    // becomes ready.
    walkIcons(0);
}

void MoreGamesData::walkIcons(std::size_t index) {
    // Icons from the cache complete at once: those are walked here in a loop, so a long list
    // does not nest one call per app; a download continues the walk from its answer.
    while (true) {
        const nlohmann::json& apps = appsOf(getData());
        if (index >= apps.size()) {
            finishWalk();
            return;
        }
        const std::string iconUrl = textOf(apps[index], "icon");
        if (iconUrl.empty()) {
            finishWalk();
            return;
        }
        // Tells the completion whether it runs inside fetchIconFile() or later. If inside, it sets
        // done and the loop goes on; if later, it calls walkIcons() for the next app. With icon 0
        // cached and icon 1 not, the loop handles 0, returns at 1, and the download's answer
        // resumes at 2.
        struct Step {
            bool inLoop = true;
            bool done = false;
        };
        auto step = std::make_shared<Step>();
        std::weak_ptr<MoreGamesData> weak = weak_from_this();
        fetchIconFile(iconUrl, [weak, index, iconUrl, step](bool ok, bool /*fromCache*/,
                                                            const std::string& path) {
            auto self = weak.lock();
            if (!self || !self->jsonTable) {
                return;
            }
            if (ok) {
                engine::log("URL %s saved to file %s", iconUrl.c_str(), path.c_str());
                (*self->jsonTable)["apps"][index]["icon_file"] = path;
            } else {
                // The walk goes on after a failure, so the other icons still reach the cache and
                // the next refresh finds them there.
                self->_hasError = true;
                engine::log("download failed for URL %s", iconUrl.c_str());
            }
            if (step->inLoop) {
                step->done = true;
            } else {
                self->walkIcons(index + 1);
            }
        });
        step->inLoop = false;
        if (!step->done) {
            return;
        }
        ++index;
    }
}

void MoreGamesData::finishWalk() {
    _isReady = !_hasError;
    if (_isReady) {
        // Bytes that are not valid UTF-8 are replaced, since dump() would otherwise throw on them.
        std::string shown =
            jsonTable->dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        if (const std::size_t total = shown.size(); total > kMaxLoggedFeed) {
            shown.resize(kMaxLoggedFeed);
            shown += "\n... (the first " + std::to_string(kMaxLoggedFeed) + " of " +
                     std::to_string(total) + " bytes)";
        }
        engine::log("More Games is ready, JSON inspect:\n%s", shown.c_str());
    } else {
        engine::log(
            "More Games data done with error, may initiate a refresh call to resolve the problem.");
    }
    _isRefreshing = false;
}

void MoreGamesData::fetchIconFile(const std::string& iconUrl, const IconCompletion& completion) {
    // A refused name or a cached file calls the completion before this method returns; a download
    // calls it later. walkIcons() depends on being able to tell these apart.
    const std::string name = iconFileName(iconUrl);
    if (!isSafeIconFileName(name)) {
        engine::log("refused icon file name \"%s\" of URL %s", name.c_str(), iconUrl.c_str());
        completion(false, false, {});
        return;
    }
    // In a folder of their own: an icon named like a file of the game never replaces it.
    const std::string cacheName = std::string(kIconFolder) + "/" + name;
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + cacheName;
    if (Utils::sharedUtils().isFileExist(path)) {
        engine::log("file cache for URL %s is found, no download required", iconUrl.c_str());
        completion(true, true, path);
        return;
    }
    engine::log("downloading %s as ... %s", iconUrl.c_str(), name.c_str());
    std::weak_ptr<MoreGamesData> weak = weak_from_this();
    _iconRequest = Utils::sharedUtils().httpGet(
        iconUrl,
        [weak, path, completion](const HttpResult& result) {
            // For this download the body is compared as a file path, not as picture data. A
            // mismatch is only logged, and the calculated path is passed on.
            if (result.body != path) {
                engine::log(
                    "warn: the full path of downloaded file (%s) doesn't match the one we "
                    "calculated before.",
                    result.body.c_str());
            }
            // The handle is released before the completion runs, because the completion may start
            // the next icon's download and store its handle in the same field.
            auto self = weak.lock();
            if (self) {
                self->_iconRequest.reset();
            }
            completion(result.status == 200, false, path);
        },
        true, cacheName);
}
