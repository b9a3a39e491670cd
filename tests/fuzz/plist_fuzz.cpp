// Property lists: the parser, the typed reads and the geometry strings of atlases.

#include "engine/plist.h"
#include "fuzz_support.h"

namespace {

// Tries every typed read on each value whatever its kind, so mismatched reads are covered as well
// as fitting ones.
void walk(const engine::PlistValue& value, int depth) {
    (void)value.asString();
    (void)value.asReal();
    (void)value.asInteger();
    (void)value.asBool();
    (void)engine::parsePlistRect(value.asString());
    (void)engine::parsePlistPoint(value.asString());
    (void)engine::parsePlistSize(value.asString());
    // Bounds the recursion on deeply nested input: a value at depth 65 is still read, but its
    // children are not visited.
    if (depth > 64) {
        return;
    }
    for (const auto& [key, child] : value.asDict()) {
        (void)value.getInt(key, 0, -1000, 1000, "fuzz");
        walk(child, depth + 1);
    }
    for (const auto& child : value.asArray()) {
        walk(child, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog quiet;
    if (auto root = engine::parsePlist(fuzz::text(data, size), "fuzz.plist")) {
        walk(*root, 0);
    }
    return 0;
}
