// Converts an out-of-range real to an integer. The sanitizer build must stop here: the test
// that runs this expects the program to fail.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    volatile double big = argc > 1 ? std::atof(argv[1]) : 1e19;
    const int converted = static_cast<int>(big);
    std::printf("converted %d\n", converted);
    return 0;
}
