// Runs a fuzz target over files without libFuzzer: the regression cases and seeds of the
// normal and sanitizer builds. Each argument is a file or a folder of files.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void runFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

}  // namespace

// Exit status 1 when an argument is neither a file nor a folder, or a folder holds no file: a
// target whose cases went missing must not pass by running nothing.
int main(int argc, char** argv) {
    int files = 0;
    bool complete = argc > 1;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            int inFolder = 0;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ec)) {
                if (entry.is_regular_file()) {
                    runFile(entry.path());
                    ++inFolder;
                }
            }
            if (inFolder == 0) {
                std::fprintf(stderr, "no input in the folder %s\n", argv[i]);
                complete = false;
            }
            files += inFolder;
        } else if (std::filesystem::is_regular_file(path, ec)) {
            runFile(path);
            ++files;
        } else {
            std::fprintf(stderr, "no file or folder %s\n", argv[i]);
            complete = false;
        }
    }
    std::printf("ran %d inputs\n", files);
    return complete ? 0 : 1;
}
