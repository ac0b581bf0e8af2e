#include "zorvane/lang/ReplaceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace zorvane::lang {

namespace {

std::string systemError() { return std::strerror(errno); }

} // namespace

bool replaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error,
                 std::string_view temporarySuffix)
{
    error.clear();
    const std::filesystem::path temporary = file.string() + std::string(temporarySuffix);
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        error = "cannot open " + temporary.string() + ": " + systemError();
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0 &&
                         ::fsync(fileno(out)) == 0;
    if (!written) error = "cannot write " + temporary.string() + ": " + systemError();
    if (std::fclose(out) != 0 && written) error = "cannot close " + temporary.string() + ": " + systemError();
    std::error_code code;
    if (error.empty()) {
        std::filesystem::rename(temporary, file, code);
        if (code) error = "cannot replace " + file.string() + ": " + code.message();
    }
    if (error.empty()) return true;
    std::filesystem::remove(temporary, code);
    return false;
}

std::filesystem::path moveAside(const std::filesystem::path& file, std::string& error)
{
    error.clear();
    std::error_code code;
    std::filesystem::path aside = file.string() + ".corrupt";
    for (int n = 2; std::filesystem::exists(aside, code) && n < 1000; ++n) {
        aside = file.string() + ".corrupt-" + std::to_string(n);
    }
    std::filesystem::rename(file, aside, code);
    if (code) {
        error = code.message();
        return {};
    }
    return aside;
}

} // namespace zorvane::lang
