/*
 * Provides the phone services on the desktop through SDL, settings and system screens. Sharing
 * opens a screen whose copy button ends in the same clipboard method that the game can call
 * itself. Web addresses go to the system's opener, while page addresses show a text from the
 * resources inside the game. Identity values come from the settings and from the stored device id.
 */
#include "device/Journal.h"
#include "device/Phone.h"
#include "device/SystemScreen.h"
#include "device/desktop/DeviceId.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/RunLocal.h"
#include "engine/io/Clock.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Settings.h"

#include <SDL.h>

namespace device {

using namespace engine;

namespace {

constexpr const char* Service = "phone";

std::string timeZone() {
    const auto minutes = Clock::utcOffset().wholeMinutes();
    // The sign is written apart from the absolute parts, so -210 minutes give GMT-03:30: 210 / 60
    // is 3 and 210 % 60 is 30.
    return fmt::format("GMT{}{:02}:{:02}", minutes < 0 ? '-' : '+', std::abs(minutes) / 60, std::abs(minutes) % 60);
}

/// A page's first line is its title.
bool showPage(std::string_view name) {
    // The name is part of an address, so it has to pass as a plain name before it becomes part of
    // a path. A rejected name gives an empty optional, which ends below in false.
    const auto page =
        Files::isPlainName(name) ? Files::read(Files::resourcePath(fmt::format("pages/{}.txt", name))) : std::nullopt;
    if (!page)
        return false;
    // Without a line break find gives npos, so the whole page becomes the title and the text under
    // it is empty.
    const std::string title = page->substr(0, page->find('\n'));
    SystemScreen::open("Web Page", title, [&](Node card) {
        // Cutting off title.size() characters leaves the line break in front, and trimming removes
        // it.
        SystemScreen::text(card, "Text", std::string(trimmed(std::string_view(*page).substr(title.size()))));
        SystemScreen::cancelButton(card, "Done", "返回游戏", {}, SystemScreen::Kind::Primary);
    });
    return true;
}

class DesktopPhone final : public Phone, public Tracked {
public:
    std::string getPara() override {
        Journal::record(Service, "getPara");
        return toText(Json{{"mcc", ""},
                           {"brand", "desktop"},
                           {"tmzone", timeZone()},
                           {"apilevel", "0"},
                           {"ver", appVersion()},
                           {"did", deviceId()},
                           {"sdkver", "1"},
                           {"pid", packageId()},
                           {"model", SDL_GetPlatform()},
                           {"country", ""}});
    }

    std::string decode(const std::string& text) override {
        // The journal gets the length alone, so the text does not end up in it.
        Journal::record(Service, "decode", {{"length", text.size()}});
        return text;
    }

    std::string packageId() const override { return Settings::text("app.packageId"); }
    std::string appVersion() const override { return Settings::text("app.version"); }
    bool internetReachable() const override { return !Settings::flag("device.offline"); }

    void copyToClipboard(const std::string& text) override {
        Journal::record(Service, "copyToClipboard", {{"length", text.size()}});
        // This copy is what clipboard() returns, so copying and pasting within the game works
        // without a window, and text copied in other programs is not seen.
        _clipboard = text;
        // SDL's clipboard belongs to its video subsystem, which has to be running first.
        if (SDL_WasInit(SDL_INIT_VIDEO))
            SDL_SetClipboardText(text.c_str());
    }
    std::string clipboard() const override { return _clipboard; }

    void openAddress(const std::string& address) override {
        constexpr std::string_view Page = "page:";
        Journal::record(Service, "openAddress", {{"address", address}});
        // Only http and https addresses reach the system's opener. For "page:terms" the five
        // characters of the prefix are cut off and pages/terms.txt is shown; other addresses fail
        // and are logged.
        const bool onTheWeb = address.starts_with("http://") || address.starts_with("https://");
        // SDL hands the address to the desktop's opener as one argument, without a shell.
        const bool opened = onTheWeb ? SDL_OpenURL(address.c_str()) == 0
                                     : address.starts_with(Page) && showPage(address.substr(Page.size()));
        if (!opened)
            Log::error("[Device] Cannot open the address \"{}\"", address);
    }

    void shareText(const std::string& text, const std::string& chooserTitle) override {
        Journal::record(Service, "shareText", {{"type", "text/plain"}, {"text", text}, {"title", chooserTitle}});
        offerToCopy(text);
    }

    void setShareParameters(const std::string& fileProviderAuthority) override {
        Journal::record(Service, "setShareParameters", {{"authority", fileProviderAuthority}});
    }

    void shareFile(const std::filesystem::path& file) override {
        Journal::record(Service, "shareFile", {{"file", file.string()}});
        offerToCopy(file.string());
    }

    void SystemQuit() override {
        Journal::record(Service, "SystemQuit");
        Engine::quit();
    }

private:
    void offerToCopy(const std::string& text) {
        SystemScreen::open("Share Sheet", "分享", [&](Node card) {
            SystemScreen::text(card, "Text", text);
            // The text is copied into the callback, because the reference would no longer be valid
            // when the button is pressed.
            SystemScreen::button(card, "Copy", "复制到剪贴板", {this, [this, text] { copyToClipboard(text); }});
            SystemScreen::cancelButton(card, "Cancel", "取消", {});
        });
    }

    std::string _clipboard;
};

} // namespace

Phone& phone() {
    static RunLocal<DesktopPhone> instance;
    return *instance;
}

} // namespace device
