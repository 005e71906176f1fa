#pragma once

#include <filesystem>
#include <string>

namespace device {

/// The small services of the phone itself.
class Phone {
public:
    virtual ~Phone() = default;

    /// The device parameters, as a JSON object of texts. Its "did" is the same for as long as the data folder lasts.
    virtual std::string getPara() = 0;
    /// Opens what the game server has enciphered for this device. The desktop's server enciphers nothing.
    virtual std::string decode(const std::string& text) = 0;
    virtual std::string packageId() const = 0;
    virtual std::string appVersion() const = 0;
    virtual bool internetReachable() const = 0;

    virtual void copyToClipboard(const std::string& text) = 0;
    virtual std::string clipboard() const = 0;

    /// An http or https address opens in the browser, and "page:NAME" shows `assets/pages/NAME.txt`.
    /// Anything else is logged and refused.
    virtual void openAddress(const std::string& address) = 0;

    virtual void shareText(const std::string& text, const std::string& chooserTitle) = 0;
    virtual void setShareParameters(const std::string& fileProviderAuthority) = 0;
    virtual void shareFile(const std::filesystem::path& file) = 0;

    virtual void SystemQuit() = 0;
};

Phone& phone();

} // namespace device
