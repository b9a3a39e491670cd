// The key-value store's file, read at start-up; what it keeps is written and read back.

#include <filesystem>
#include <fstream>

#include "engine/key_value_store.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog quiet;
    const auto dir = fuzz::scratch() / "store";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "keyvalues.json").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::KeyValueStore store(path);
    const auto values = store.getAllValues();
    if (store.flush() && engine::KeyValueStore(path).getAllValues() != values) {
        __builtin_trap();  // what was kept must read back the same
    }
    return 0;
}
