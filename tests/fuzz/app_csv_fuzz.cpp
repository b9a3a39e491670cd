// The configuration table "app.csv": every key of the table read in every way.

#include <string>

#include "core/config_csv.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog quiet;
    auto csv = ConfigCSV::createFromText(std::string(fuzz::text(data, size)), "app.csv");
    for (const auto& row : csv->linesKeyContains("")) {
        // front() on an empty row is undefined, so such rows are skipped before the key is taken.
        if (row.empty()) {
            continue;
        }
        const std::string& key = row.front();
        (void)csv->string(key);
        (void)csv->number(key).asPair();
        (void)csv->point(key);
        (void)csv->size(key);
        (void)csv->stringCoord(key);
    }
    (void)csv->numberKeyContains(" ");
    (void)csv->pointKeyContains(" ");
    // The values read are discarded: a target like this fails by crashing or tripping a sanitizer,
    // not by its result.
    return 0;
}
