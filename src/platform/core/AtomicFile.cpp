/*
 * Puts bytes in a temporary file and moves it to its final name only once they are synced. The
 * constructor opens the file, Write fills it, and Commit or CommitAsNew first goes through Finish,
 * which sets the mode, syncs and closes. The first failure is kept in m_error, which makes ok()
 * false and so stops later writes and commits. The destructor removes the temporary name unless a
 * rename has used it up.
 */
#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace mew {
namespace {

std::string RandomTag() {
    // One generator per thread: writers may run on loading threads too.
    thread_local std::mt19937_64 rng{std::random_device{}() ^ (static_cast<uint64_t>(::getpid()) << 32)};
    static const char* hex = "0123456789abcdef";
    std::string tag;
    uint64_t bits = rng();
    // Each digit takes the lowest four bits, so 64 bits give 16 digits, last one first: bits
    // ending in 0x3a start the tag with "a3".
    for (int i = 0; i < 16; ++i, bits >>= 4)
        tag += hex[bits & 15];
    return tag;
}

std::string Why(const std::string& what, const std::filesystem::path& p, int err) {
    return what + " " + p.string() + ": " + std::strerror(err);
}

} // namespace

int AtomicFile::CreateExclusive(const std::filesystem::path& path) {
    int fd;
    do {
        // On failure errno is left as open() set it; the constructor reads it to tell a taken name
        // from a real error.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

AtomicFile::AtomicFile(std::filesystem::path target) : m_target(std::move(target)) {
    const std::filesystem::path dir = m_target.has_parent_path() ? m_target.parent_path() : ".";
    // A name taken by chance (or planted) is skipped, never opened.
    for (int attempt = 0; attempt < 8 && m_fd < 0; ++attempt) {
        // For "saves/a.json" this is "saves/.a.json.", 16 hex digits and ".tmp". It shares the
        // target's folder because rename() cannot cross file systems.
        m_temp = dir / ("." + m_target.filename().string() + "." + RandomTag() + ".tmp");
        m_fd = CreateExclusive(m_temp);
        if (m_fd < 0 && errno != EEXIST) break;
    }
    if (m_fd < 0)
        m_error = Why("cannot write", m_target, errno);
    else
        m_created = true;
}

AtomicFile::~AtomicFile() {
    if (m_fd >= 0) ::close(m_fd);
    // Only a file this object created is removed: a failed creation leaves whatever holds the name.
    if (m_created && !m_committed) ::unlink(m_temp.c_str());
}

bool AtomicFile::Write(const void* data, size_t size) {
    if (!ok() || m_closed) return false;
    const char* p = static_cast<const char*>(data);
    // write() may take less than asked: if 4096 of 10000 bytes go, 5904 remain for the next round.
    // A return of 0 counts as a full disk, or the loop could spin forever.
    while (size > 0) {
        const ssize_t n = ::write(m_fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_error = Why("cannot write", m_target, n < 0 ? errno : ENOSPC);
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool AtomicFile::Finish() {
    if (m_closed) return true;
    if (!ok()) return false;
    if (m_finalMode != 0600 && ::fchmod(m_fd, m_finalMode) != 0) {
        m_error = Why("cannot set the mode of", m_target, errno);
        return false;
    }
    if (::fsync(m_fd) != 0) {
        m_error = Why("cannot write", m_target, errno);
        return false;
    }
    const int fd = m_fd;
    // Cleared before close(), so the destructor cannot close the same descriptor twice, even when
    // close() fails.
    m_fd = -1;
    if (::close(fd) != 0) {
        m_error = Why("cannot write", m_target, errno);
        return false;
    }
    // Keeps ok() true without a descriptor, and lets a second commit skip straight to the naming.
    m_closed = true;
    return true;
}

bool AtomicFile::Commit() {
    if (!Finish()) return false;
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        m_error = Why("cannot write", m_target, errno);
        return false;
    }
    m_committed = true;
    return true;
}

bool AtomicFile::CommitAsNew(const std::filesystem::path& name, bool& taken) {
    taken = false;
    if (!Finish()) return false;
    // link() never replaces and never follows a link at the new name.
    if (::link(m_temp.c_str(), name.c_str()) == 0) return true;
    const int err = errno;
    if (err == EEXIST) {
        // m_error stays empty, so the caller can try again with another name.
        taken = true;
        return false;
    }
    if (err == EPERM || err == EOPNOTSUPP || err == EXDEV || err == EMLINK || err == ENOSYS) {
        // A file system without hard links: a rename is as good once the name is seen free.
        struct stat st {};
        // lstat() also counts a dangling link as taken, which stat() would report as missing.
        if (::lstat(name.c_str(), &st) == 0) {
            taken = true;
            return false;
        }
        if (::rename(m_temp.c_str(), name.c_str()) == 0) {
            m_committed = true;
            return true;
        }
    }
    m_error = Why("cannot write", name, err);
    return false;
}

bool AtomicFile::WriteWhole(const std::filesystem::path& target, std::string_view bytes, std::string& error,
                            mode_t finalMode) {
    AtomicFile file(target);
    file.SetFinalMode(finalMode);
    if (file.Write(bytes) && file.Commit()) return true;
    error = file.error();
    return false;
}

} // namespace mew
