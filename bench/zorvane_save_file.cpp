// A save of 100,000 fields of mixed kinds, written to its file by a flush and read back by the
// first open of a new run: prints the milliseconds of each (the write includes the syncs that
// make the file safe on disk).
#include "zorvane/lang/ValueMap.h"
#include "zorvane/utils/SharedObject.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace zorvane;
using utils::SharedObject;

namespace {

constexpr int FIELDS = 100000;

void fill(lang::ValueMap& data)
{
    for (int i = 0; i < FIELDS; ++i) {
        const std::string name = "field" + std::to_string(i);
        switch (i % 5) {
        case 0: data.set(name, i); break;
        case 1: data.set(name, i * 0.25); break;
        case 2: data.set(name, "level " + std::to_string(i)); break;
        case 3: data.set(name, lang::makeList({i, true, "x"})); break;
        default: {
            auto map = lang::makeMap();
            map->set("coins", i);
            map->set("$best", 1.5);
            data.set(name, map);
        }
        }
    }
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvane-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::filesystem::path folder = pattern;
    SharedObject::setStorageFolder(folder);

    auto save = SharedObject::getLocal("mySave");
    fill(*save->data());
    auto start = std::chrono::steady_clock::now();
    const bool written = save->flush() == utils::FlushStatus::Flushed;
    const double writeMs = millisecondsSince(start);

    SharedObject::reset();
    SharedObject::setStorageFolder(folder);
    start = std::chrono::steady_clock::now();
    const std::size_t read = SharedObject::getLocal("mySave")->data()->size();
    const double readMs = millisecondsSince(start);

    SharedObject::reset();
    std::filesystem::remove_all(folder);
    if (!written || read != FIELDS) {
        std::fprintf(stderr, "the save did not round-trip (%zu fields read)\n", read);
        return 1;
    }
    std::printf("zorvane_save_file_write %.1f ms\n", writeMs);
    std::printf("zorvane_save_file_read %.1f ms\n", readMs);
    return 0;
}
