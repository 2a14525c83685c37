#pragma once
// Services of the operating system the game reaches through the backend: the clipboard and opening
// links in the browser. The SDL backend installs the real ones; without a backend the clipboard is
// kept in memory and links are only logged, so logic tests never touch the desktop.
#include <string>
#include <string_view>

namespace mew {

class OsServices {
public:
    virtual ~OsServices() = default;
    virtual bool SetClipboard(const std::string& text) = 0;
    virtual std::string GetClipboard() = 0;
    // Opens a link that already passed Os::IsOpenableUrl.
    virtual bool OpenUrl(const std::string& url) = 0;
};

class Os {
public:
    static bool SetClipboard(const std::string& text);
    static std::string GetClipboard();
    // Opens http(s) and mailto links only; anything else is refused and logged.
    static bool OpenUrl(const std::string& url);
    static bool IsOpenableUrl(std::string_view url);

    // The backend installs its services for its lifetime (nullptr restores the in-memory defaults).
    static void Install(OsServices* services);
    static OsServices* installed();
};

} // namespace mew
