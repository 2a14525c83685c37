#include "app/SaveCommand.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/core/SaveHandler.h"
#include "platform/core/AtomicFile.h"
#include "platform/storage/PreferenceStore.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
constexpr int kRefused = 2;
constexpr std::uintmax_t kMaxSnapshotBytes = 1 << 20; // a snapshot is a few kilobytes

int Fail(const std::string& message) {
    std::fprintf(stderr, "mewstack: %s\n", message.c_str());
    return kRefused;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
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
    // Only a new name or a regular file is replaced: a pipe, a device or a link is something else the
    // player pointed at by mistake, and writing a file in its place would lose it.
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return Fail("refusing to write the snapshot over " + file + ": it is " + KindOf(st.st_mode) +
                    ", not a regular file");
    std::string error;
    if (!mew::AtomicFile::WriteWhole(file, SaveHandler::GameDataToSaveStructure().ToJson() + "\n", error,
                                     0644))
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
