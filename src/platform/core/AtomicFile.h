#pragma once
// Writes a file so that it appears whole or not at all, and never through a link someone planted in
// its folder. The bytes go into a new temporary file beside the target, created under a random name
// with O_CREAT|O_EXCL|O_NOFOLLOW and mode 0600 (so it is never an existing file or a link's target),
// then are synced and renamed into place; a link at the target itself is replaced, not followed.
// Every writer of the game's files goes through it. One object per file; not thread-safe.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace mew {

class AtomicFile {
public:
    // Creates the temporary file in `target`'s folder; ok() says whether that worked (error() why).
    explicit AtomicFile(std::filesystem::path target);
    // Removes the temporary file unless it was committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool ok() const { return m_error.empty() && (m_fd >= 0 || m_closed); }
    const std::string& error() const { return m_error; }
    // The open temporary file, for writers that take a descriptor.
    int fd() const { return m_fd; }
    const std::filesystem::path& TempPath() const { return m_temp; }

    // Appends bytes; false (error() says why) once any write failed.
    bool Write(const void* data, size_t size);
    bool Write(std::string_view text) { return Write(text.data(), text.size()); }

    // The mode the finished file gets (the temporary one is 0600 while it is written).
    void SetFinalMode(mode_t mode) { m_finalMode = mode; }
    // Syncs, closes and renames onto the target (replacing what is there).
    bool Commit();
    // Syncs, closes and links under `name` only when nothing is there: false with `taken` set when the
    // name is in use. The temporary file stays for another name until the object goes.
    bool CommitAsNew(const std::filesystem::path& name, bool& taken);

    // The whole of `bytes` as `target`, in one call. False with `error`.
    static bool WriteWhole(const std::filesystem::path& target, std::string_view bytes, std::string& error,
                           mode_t finalMode = 0600);
    // The creation every temporary file goes through: a new file, never a link or an existing name.
    static int CreateExclusive(const std::filesystem::path& path);

private:
    bool Finish();

    std::filesystem::path m_target;
    std::filesystem::path m_temp;
    int m_fd = -1;
    bool m_created = false;
    bool m_closed = false;
    bool m_committed = false;
    mode_t m_finalMode = 0600;
    std::string m_error;
};

} // namespace mew
