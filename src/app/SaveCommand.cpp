#include "app/SaveCommand.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/core/SaveHandler.h"
#include "platform/storage/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {
constexpr int kRefused = 2;
constexpr std::uintmax_t kMaxSnapshotBytes = 1 << 20; // a snapshot is a few kilobytes

int Fail(const std::string& message) {
    std::fprintf(stderr, "mewstack: %s\n", message.c_str());
    return kRefused;
}

// Writes `text` to `path` so that the file is either the old one or the whole new one.
bool WriteAtomically(const std::filesystem::path& path, const std::string& text, std::string& error) {
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
    const std::filesystem::path tmp =
        dir / ("." + path.filename().string() + ".tmp-" + std::to_string(std::random_device{}()));
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + tmp.string() + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmp.c_str(), path.c_str()) == 0) return true;
    error = "cannot write " + path.string() + ": " + std::strerror(ok ? errno : savedErrno);
    ::unlink(tmp.c_str());
    return false;
}
} // namespace

bool SaveCommand::Requested(const AppOptions& o) {
    return !o.exportSave.empty() || !o.importSave.empty();
}

int SaveCommand::Run(const AppOptions& o) {
    if (!o.exportSave.empty() && !o.importSave.empty())
        return Fail("--export-save and --import-save cannot be used together");
    const std::filesystem::path dataDir =
        o.dataDir.empty() ? mew::PreferenceStore::DefaultDataDir() : std::filesystem::path(o.dataDir);
    mew::PreferenceStore store(dataDir);
    // A game playing from the folder holds its lock and would write its own copy of the progress over
    // an import at its next save; a folder that cannot be written would lose the import at once.
    // The lock goes with the process that held it, so a killed game never blocks an import.
    if (!o.importSave.empty() && !store.IsPersistent())
        return Fail("cannot import into " + dataDir.string() + ": " + store.NotSavingReason() +
                    (store.LockedByAnother() ? "; close that game first" : "") + ". Nothing was changed");
    PlayerPrefsManager::SetStore(&store);
    const int code = o.exportSave.empty() ? Import(o.importSave) : Export(o.exportSave);
    store.Close();
    PlayerPrefsManager::SetStore(nullptr);
    return code;
}

int SaveCommand::Export(const std::string& file) {
    std::string error;
    if (!WriteAtomically(file, SaveHandler::GameDataToSaveStructure().ToJson() + "\n", error))
        return Fail(error);
    std::printf("Saved the progress to %s\n", file.c_str());
    return 0;
}

int SaveCommand::Import(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return Fail("no snapshot file at " + file);
    if (std::filesystem::file_size(file, ec) > kMaxSnapshotBytes)
        return Fail(file + " is too large to be a snapshot");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return Fail("cannot read " + file);
    std::string error;
    if (!SaveHandler::StringToGameData(text.str(), &error)) return Fail("refused " + file + ": " + error);
    std::printf("Loaded the progress from %s\n", file.c_str());
    return 0;
}
