#include "platform/os/Os.h"

#include "platform/core/Log.h"

#include <cctype>

namespace mew {
namespace {
// Used when no backend is present: remembers the clipboard, logs links.
class MemoryOs : public OsServices {
public:
    bool SetClipboard(const std::string& text) override {
        m_clipboard = text;
        return true;
    }
    std::string GetClipboard() override { return m_clipboard; }
    bool OpenUrl(const std::string& url) override {
        Log::Info("Open URL (no desktop): " + url);
        return true;
    }

private:
    std::string m_clipboard;
};

MemoryOs& Fallback() {
    static MemoryOs os;
    return os;
}
OsServices*& Current() {
    static OsServices* current = nullptr;
    return current;
}
OsServices& Active() {
    return Current() ? *Current() : Fallback();
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
} // namespace

void Os::Install(OsServices* services) {
    Current() = services;
}
OsServices* Os::installed() {
    return Current();
}

bool Os::SetClipboard(const std::string& text) {
    return Active().SetClipboard(text);
}
std::string Os::GetClipboard() {
    return Active().GetClipboard();
}

bool Os::IsOpenableUrl(std::string_view url) {
    // The link goes to the desktop's opener as one argument; keep it to web and mail links with no
    // spaces or control characters, so a data text can never become something else.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return (StartsWithNoCase(url, "https://") && url.size() > 8) ||
           (StartsWithNoCase(url, "http://") && url.size() > 7) ||
           (StartsWithNoCase(url, "mailto:") && url.size() > 7);
}

bool Os::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refused to open the link \"" + url + "\"");
        return false;
    }
    return Active().OpenUrl(url);
}

} // namespace mew
