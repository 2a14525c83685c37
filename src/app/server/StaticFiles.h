#pragma once
// The files of a web root (the game's web build), served beside the endpoints. Only regular files
// that lie inside the root after every link is resolved are served; a folder answers with its
// index.html or not at all (no listings). Files are read once and kept in memory with their gzip form,
// and read again when their size or time changes, so a rebuild is served without a restart.
#include "app/server/HttpRequestParser.h"
#include "app/server/HttpResponse.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace mew::server {

class StaticFiles {
public:
    // The root must be an existing folder. Null and `error` set otherwise.
    static std::unique_ptr<StaticFiles> Open(const std::filesystem::path& root, std::string* error);

    // Answers a GET or HEAD for `request.path`: the file, a 304 for a copy the client still has, or 404.
    HttpResponse Serve(const HttpRequest& request) const;

    // "text/html; charset=utf-8", "application/wasm", …; application/octet-stream for the unknown.
    static const char* MimeType(const std::string& fileName);
    // Files always asked for afresh (they name the versions of all the others): pages, the manifest and
    // the service worker.
    static bool IsEntryFile(const std::string& fileName);

private:
    struct Entry;
    explicit StaticFiles(std::filesystem::path root) : m_root(std::move(root)) {}
    std::shared_ptr<Entry> Load(const std::string& file) const;

    std::filesystem::path m_root; // canonical
    mutable std::mutex m_mutex;
    mutable std::unordered_map<std::string, std::shared_ptr<Entry>> m_cache;
};

} // namespace mew::server
