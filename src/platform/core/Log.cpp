/*
 * Passes each message to the registered captures first and then, unless quiet is set, to a shared
 * stderr logger. Captures add and remove themselves in a global list as they are built and
 * destroyed. Write takes the list lock before a capture's own lock, so code holding a capture's
 * lock must not log.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace mew {
namespace {

std::mutex g_captureMutex;
std::vector<LogCapture*> g_captures;
std::atomic<bool> g_quiet{false};

spdlog::logger& Stderr() {
    // Built on the first message that gets past the quiet check; the static initialiser runs once
    // even when threads race here.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("mewstack");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    {
        std::lock_guard lock(g_captureMutex);
        for (LogCapture* c : g_captures)
            c->Add(level, message);
    }
    // The list lock is already released here, so slow terminal output does not hold up captures.
    if (g_quiet.load()) return;
    switch (level) {
    case LogLevel::Info:
        // The message is an argument, not the format string, so braces in it print as they are.
        Stderr().info("{}", message);
        break;
    case LogLevel::Warning:
        Stderr().warn("{}", message);
        break;
    case LogLevel::Error:
        Stderr().error("{}", message);
        break;
    }
}

void Log::SetQuiet(bool quiet) {
    g_quiet = quiet;
}

LogCapture::LogCapture() {
    std::lock_guard lock(g_captureMutex);
    g_captures.push_back(this);
}

LogCapture::~LogCapture() {
    // Waits for a Write that is walking the list, which therefore cannot reach a destroyed
    // capture.
    std::lock_guard lock(g_captureMutex);
    g_captures.erase(std::remove(g_captures.begin(), g_captures.end(), this), g_captures.end());
}

void LogCapture::Add(LogLevel level, std::string_view message) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back({level, std::string(message)});
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(m_mutex);
    return std::count_if(m_entries.begin(), m_entries.end(),
                         [&](const Entry& e) { return e.level == level; });
}

void LogCapture::Clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

} // namespace mew
