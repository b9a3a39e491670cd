#pragma once
// Reads the asset manifests: one path per line relative to assets/iPhone, '#' starts a comment,
// "atlas.plist:frame.png" names a frame of an atlas.

#include <fstream>
#include <string>
#include <vector>

namespace assets_test {

struct ManifestEntry {
    std::string manifest;
    int line = 0;
    std::string path;   // the file, or the atlas plist of a frame
    std::string frame;  // empty unless the line names an atlas frame

    std::string where() const { return manifest + ":" + std::to_string(line); }
};

inline std::vector<ManifestEntry> readManifest(const std::string& dir, const std::string& name) {
    std::vector<ManifestEntry> out;
    std::ifstream in(dir + "/" + name);
    std::string text;
    int no = 0;
    while (std::getline(in, text)) {
        ++no;
        const auto first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos || text[first] == '#') {
            continue;
        }
        const auto last = text.find_last_not_of(" \t\r");
        text = text.substr(first, last - first + 1);
        ManifestEntry e{name, no, text, {}};
        const auto cut = text.find(".plist:");
        if (cut != std::string::npos) {
            e.path = text.substr(0, cut + 6);
            e.frame = text.substr(cut + 7);
        }
        out.push_back(std::move(e));
    }
    return out;
}

inline bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace assets_test
