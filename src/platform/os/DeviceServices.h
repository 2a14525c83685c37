#pragma once
// What the game asks of the phone around it: open a link (the store page, the social pages), share a
// text through the phone's share sheet, and whether another app is installed. On a phone these go
// through its own bridge; the desktop stand-in installed by default opens web links in the browser,
// answers store links it cannot open with Unsupported, puts shared texts on the clipboard and reports
// no other app as installed. Main thread only.
#include <string>

namespace mew {

class DeviceServices {
public:
    enum class LinkResult { Opened, Unsupported, Failed };
    enum class ShareResult { Shared, CopiedToClipboard, Failed };

    virtual ~DeviceServices() = default;
    virtual LinkResult OpenLink(const std::string& url) = 0;
    // `chooserTitle` heads the phone's share sheet.
    virtual ShareResult ShareText(const std::string& text, const std::string& chooserTitle) = 0;
    virtual bool IsPackageInstalled(const std::string& packageName) = 0;

    // The installed services (the desktop stand-in unless a test or a port installs others).
    static DeviceServices& Current();
    // nullptr restores the desktop stand-in. Not owned.
    static void Install(DeviceServices* services);
};

// The desktop's answers, through Os (browser and clipboard).
class DesktopDeviceServices : public DeviceServices {
public:
    LinkResult OpenLink(const std::string& url) override;
    ShareResult ShareText(const std::string& text, const std::string& chooserTitle) override;
    bool IsPackageInstalled(const std::string& packageName) override;
};

} // namespace mew
