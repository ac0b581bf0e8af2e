// Drives a fuzz target where the compiler has no libFuzzer: every file of the target's seed
// corpus, then a fixed number of deterministic mutations of them. A crash or sanitizer report
// fails the test like a libFuzzer finding would.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Returns the seeds in order of path, or nothing when the folder does not exist. Subfolders are
// not entered, and an empty file still counts as an empty seed.
std::vector<std::vector<uint8_t>> readCorpus(const std::filesystem::path& dir)
{
    std::vector<std::vector<uint8_t>> seeds;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return seeds;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // The directory iterator gives no fixed order, and the order decides which seed meets which
    // mutation, so without sorting the runs could differ between machines.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// Works on its own copy, so the seed stays intact, but shares the generator, so each call carries
// on the one random sequence. Edits build on each other within a call.
std::vector<uint8_t> mutate(std::vector<uint8_t> input, std::mt19937& random)
{
    int edits = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < edits; ++i) {
        switch (random() % 5) {
        case 0: // flip a byte
            // Changes a single bit: with a shift of 1, 0x41 becomes 0x43.
            if (!input.empty()) input[random() % input.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
            break;
        case 1: // interesting value
            if (!input.empty()) {
                static const uint8_t values[] = {0x00, 0x01, 0x7f, 0x80, 0xff, 0xfe};
                input[random() % input.size()] = values[random() % sizeof values];
            }
            break;
        case 2: // truncate
            // The new size is below the old one, so at least one byte goes.
            if (!input.empty()) input.resize(random() % input.size());
            break;
        case 3: // insert random bytes
            for (int n = static_cast<int>(random() % 16); n > 0; --n) {
                // The extra 1 lets a byte land after the last one as well.
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(input.empty() ? 0 : random() % (input.size() + 1)),
                             static_cast<uint8_t>(random()));
            }
            break;
        default: // copy a run inside the input
            if (input.size() > 2) {
                size_t from = random() % input.size();
                size_t to = random() % input.size();
                // Measured from the later of the two positions, so neither run passes the end:
                // with 10 bytes, from 7 and to 2, at most 3 are copied.
                size_t length = std::min(input.size() - std::max(from, to), static_cast<size_t>(random() % 32));
                std::copy_n(input.begin() + static_cast<std::ptrdiff_t>(from), length, input.begin() + static_cast<std::ptrdiff_t>(to));
            }
            break;
        }
    }
    return input;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [RUNS]\n", argv[0]);
        return 2;
    }
    auto seeds = readCorpus(argv[1]);
    const int runs = argc > 2 ? std::atoi(argv[2]) : 20000;
    // With no corpus, one empty input keeps the modulo below from dividing by zero.
    if (seeds.empty()) seeds.emplace_back();
    for (const auto& seed : seeds) LLVMFuzzerTestOneInput(seed.data(), seed.size());
    // A constant seed makes a failing run repeatable.
    std::mt19937 random(20261216);
    for (int i = 0; i < runs; ++i) {
        // Takes the seeds in turn: with three of them, runs 0, 3 and 6 start from the first.
        std::vector<uint8_t> input = mutate(seeds[static_cast<size_t>(i) % seeds.size()], random);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%zu seeds and %d mutated inputs read without a fault\n", seeds.size(), runs);
    return 0;
}
