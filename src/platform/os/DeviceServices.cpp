#include "platform/os/DeviceServices.h"

#include "platform/os/Os.h"

namespace mew {
namespace {
DeviceServices*& Installed() {
    static DeviceServices* installed = nullptr;
    return installed;
}
} // namespace

DeviceServices& DeviceServices::Current() {
    static DesktopDeviceServices desktop;
    return Installed() ? *Installed() : desktop;
}

void DeviceServices::Install(DeviceServices* services) {
    // Only the pointer is kept, so installed services must stay alive until another call replaces
    // them.
    Installed() = services;
}

DeviceServices::LinkResult DesktopDeviceServices::OpenLink(const std::string& url) {
    // Store links (market://…) and other app schemes have no opener on a desktop.
    if (!Os::IsOpenableUrl(url)) return LinkResult::Unsupported;
    // Os::OpenUrl repeats the link check just passed, so false here means the opener itself
    // failed.
    return Os::OpenUrl(url) ? LinkResult::Opened : LinkResult::Failed;
}

DeviceServices::ShareResult DesktopDeviceServices::ShareText(const std::string& text, const std::string&) {
    return Os::SetClipboard(text) ? ShareResult::CopiedToClipboard : ShareResult::Failed;
}

bool DesktopDeviceServices::IsPackageInstalled(const std::string&) {
    return false;
}

} // namespace mew
