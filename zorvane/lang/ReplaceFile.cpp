#include "zorvane/lang/ReplaceFile.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvane::lang {

namespace fs = std::filesystem;

namespace {

// As many links as the system itself follows before it gives up on a loop.
constexpr int MAX_LINKS = 40;
// The longest file name most file systems take.
constexpr std::size_t MAX_NAME = 255;
// The random part at the end of a temporary file's name.
constexpr std::size_t RANDOM_CHARACTERS = 6;
// The hex digits of the file name's hash in a temporary file's name.
constexpr std::size_t HASH_CHARACTERS = 16;

std::string systemError() { return std::strerror(errno); }

// A descriptor closed when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor()
    {
        if (fd >= 0) ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd; }
    // Closes now, so that a failing close can be reported.
    bool close()
    {
        const int closing = fd;
        fd = -1;
        return ::close(closing) == 0;
    }

private:
    int fd;
};

// The file a write to `file` lands in: `file` itself, or the end of the chain of links that
// starts there (which need not exist yet). A name that cannot be looked at counts as no link;
// creating the temporary file beside it then says why.
std::optional<fs::path> resolveLinks(const fs::path& file, std::string& error)
{
    fs::path target = file;
    for (int hops = 0; hops <= MAX_LINKS; ++hops) {
        std::error_code code;
        if (!fs::is_symlink(fs::symlink_status(target, code))) return target;
        const fs::path next = fs::read_symlink(target, code);
        if (code) {
            error = "cannot read the link " + target.string() + ": " + code.message();
            return std::nullopt;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    error = "cannot write " + file.string() + ": too many levels of links";
    return std::nullopt;
}

std::string randomCharacters(std::size_t count)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out.push_back(letters[pick(device)]);
    return out;
}

// A stable hash of a file name (64-bit FNV-1a): the same in every run and every build, so a
// later run finds the copies an earlier one left.
uint64_t nameHash(std::string_view name)
{
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// A temporary file's name: this, then RANDOM_CHARACTERS random letters and digits. The file's
// name comes first so a person sees whose copy it is, shortened when it is long; the hash of the
// whole name after it tells apart two long names that agree as far as the shortened part goes.
std::string temporaryPrefix(const fs::path& target, std::string_view suffix)
{
    // The hash's hex digits end every prefix; a suffix ending in one could make this prefix read
    // as another file's copy in the older naming below.
    assert(!suffix.empty() && !std::isxdigit(static_cast<unsigned char>(suffix.back())));
    const std::string name = target.filename().string();
    std::string hash(HASH_CHARACTERS, '0');
    const uint64_t value = nameHash(name);
    for (std::size_t i = 0; i < HASH_CHARACTERS; ++i) hash[HASH_CHARACTERS - 1 - i] = "0123456789abcdef"[(value >> (4 * i)) & 0xF];
    const std::string ending = std::string(suffix) + "-" + hash + "-";
    assert(ending.size() + RANDOM_CHARACTERS < MAX_NAME);
    return name.substr(0, std::min(name.size(), MAX_NAME - ending.size() - RANDOM_CHARACTERS)) + ending;
}

// The prefix earlier versions gave the temporary files (the name shortened to fit, the suffix
// and "-"), when it can only be this file's: a name shortened in it was cut to exactly the
// shortened length, so a name that long or longer shares it with every longer name that starts
// the same way, and its copies are left alone.
std::optional<std::string> olderTemporaryPrefix(const fs::path& target, std::string_view suffix)
{
    const std::string name = target.filename().string();
    const std::string ending = std::string(suffix) + "-";
    if (name.size() + ending.size() + RANDOM_CHARACTERS >= MAX_NAME) return std::nullopt;
    return name + ending;
}

bool isTemporaryName(const std::string& name, const std::string& prefix)
{
    if (name.size() != prefix.size() + RANDOM_CHARACTERS || !name.starts_with(prefix)) return false;
    return std::all_of(name.begin() + std::ptrdiff_t(prefix.size()), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// Creates a temporary file of its own beside `target`; its descriptor, or -1 with `error` set.
int createTemporary(const fs::path& target, std::string_view suffix, mode_t mode, fs::path& temporary,
                    std::string& error)
{
    const std::string prefix = temporaryPrefix(target, suffix);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target.parent_path() / (prefix + randomCharacters(RANDOM_CHARACTERS));
        // O_EXCL with O_CREAT never follows a link and fails on any name already taken.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            error = "cannot open " + temporary.string() + ": " + systemError();
            return -1;
        }
    }
    error = "cannot open a temporary file beside " + target.string() + ": every name tried is taken";
    return -1;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder (EINVAL): the
// rename is then as safe as they make it.
bool syncFolder(const fs::path& folder, std::string& error)
{
    FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 || (::fsync(fd.get()) != 0 && errno != EINVAL)) {
        error = "cannot sync the folder " + folder.string() + ": " + systemError();
        return false;
    }
    return true;
}

bool writeTemporary(int fd, std::string_view bytes, const struct stat* existing, const fs::path& temporary,
                    std::string& error)
{
    if (existing) {
        // The mode given to open() passed through the umask; the file it replaces had its own.
        // Set-id bits are not carried over to content this process wrote.
        if (::fchmod(fd, existing->st_mode & 0777) != 0) {
            error = "cannot set the permissions of " + temporary.string() + ": " + systemError();
            return false;
        }
        // Only a privileged process can give a file away; for any other this fails, and the
        // new file belongs to the process as any file it creates does.
        if (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()) {
            [[maybe_unused]] const int given = ::fchown(fd, existing->st_uid, existing->st_gid);
        }
    }
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        error = "cannot write " + temporary.string() + ": " + systemError();
        return false;
    }
    return true;
}

} // namespace

bool replaceFile(const fs::path& file, std::string_view bytes, std::string& error, std::string_view temporarySuffix)
{
    error.clear();
    const std::optional<fs::path> target = resolveLinks(file, error);
    if (!target) return false;

    struct stat status {};
    const bool exists = ::stat(target->c_str(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode)) {
        error = "cannot replace " + target->string() + ": it is not a regular file";
        return false;
    }
    // Replacing a file, the temporary one stays private until it gets that file's permissions.
    const mode_t mode = exists ? (status.st_mode & 0600) : 0666;
    fs::path temporary;
    FileDescriptor fd(createTemporary(*target, temporarySuffix, mode, temporary, error));
    if (fd.get() < 0) return false;

    bool done = writeTemporary(fd.get(), bytes, exists ? &status : nullptr, temporary, error);
    if (!fd.close() && done) {
        error = "cannot close " + temporary.string() + ": " + systemError();
        done = false;
    }
    if (done && ::rename(temporary.c_str(), target->c_str()) != 0) {
        error = "cannot replace " + target->string() + ": " + systemError();
        done = false;
    }
    if (!done) {
        ::unlink(temporary.c_str());
        return false;
    }
    return syncFolder(target->parent_path(), error);
}

int removeStaleTemporaries(const fs::path& file, std::string_view temporarySuffix)
{
    std::string error;
    const std::optional<fs::path> target = resolveLinks(file, error);
    if (!target) return 0;
    const std::string prefix = temporaryPrefix(*target, temporarySuffix);
    const std::optional<std::string> olderPrefix = olderTemporaryPrefix(*target, temporarySuffix);
    const fs::path folder = target->parent_path().empty() ? fs::path(".") : target->parent_path();
    std::error_code code;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        std::error_code kind;
        // A link or a folder of that name is no temporary file replaceFile made: it creates
        // regular files only, and never through a link.
        const std::string name = it->path().filename().string();
        const bool ours = isTemporaryName(name, prefix) || (olderPrefix && isTemporaryName(name, *olderPrefix));
        if (ours && it->symlink_status(kind).type() == fs::file_type::regular)
            stale.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& path : stale) removed += fs::remove(path, code) ? 1 : 0;
    return removed;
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
