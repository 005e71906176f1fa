/*
 * Hands text, web addresses and files to the phone for sharing or opening. A tap on the share
 * button leaves the game's picture in the data folder, then shares the install link as text and
 * reports the share. For a recorded clip, the export's callbacks drive the progress display, and
 * its completion starts a routine that shares the clip.
 */
#include "services/platform/Sharing.h"

#include "device/Phone.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "helpers/strings/KDLocalizationManager.h"
#include "services/analytics/ReportSensor.h"
#include "social/network/QMRemoteConfig.h"

namespace Tarvend::Quellmoor::inline Services {

void QMShare::ShareBtnClick() {
    Log::info("[QMShare] ShareBtnClick begin");
    WriteImageToFile();
    const std::string text = link();
    Log::info("[QMShare] 分享链接 text:{}", text);
    ShareToAndroid(text);
    ReportSensor::SensorReportShare(SharePage::ShareFromSettings);
    Log::info("[QMShare] ShareBtnClick end");
}

std::string QMShare::link() {
    // The link from the settings is the fallback for the remote value.
    return QMRemoteConfig::StringForKey(QMRemoteKey::share_url, Settings::text("links.share"));
}

void QMShare::WriteImageToFile() {
    const Files::Path file = Files::dataFolder() / "QM.jpg";
    // Only a file of its own: a link planted in its place would share what it leads to.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file)))
        return Log::info("[QMShare] 存在本地图片");
    // A link or a folder of that name gets here too, since symlink_status does not follow links
    // and reports neither as a regular file.
    Log::info("[QMShare] WriteImageToFile");
    if (const auto written = Files::writeAtomically(file, Sprite("services/QM").encodeJpeg()); !written)
        Log::error("[QMShare] {}", written.error);
}

void QMShare::ShareToAndroid(const std::string& text) {
    device::phone().shareText(text, text);
}

void OpenURL::open(const std::string& url) {
    device::phone().openAddress(url);
}

void ZozeziZiveroz::share(const std::filesystem::path& filePath, const std::string& /*sharePrompt*/) {
    device::Phone& phone = device::phone();
    phone.setShareParameters(phone.packageId() + ".logprovider");
    phone.shareFile(filePath);
}

Vec2 ShowHighlightDialog::_getPlaybackSize() const {
    // With the default ratio of 0.8, a canvas 1000 wide gives 800, which is kept. One 700 wide
    // gives 560, below the default minWidth of 640, so the width becomes 640 and the height
    // follows the screen's proportions, not the canvas's.
    const Vec2 size = (canvasTr ? canvasTr->size() : Screen::Size) * displayRatio;
    return size.x >= minWidth ? size : Vec2{minWidth, Screen::Height / Screen::Width * minWidth};
}

void ShowHighlightDialog::_onPreProcessCompletion() {
    saveStageLabel->text = localized("UI_Exporting");
    saveProgressLabel->setEnabled(true);
    saveProgressLabel->text = "0%";
}

void ShowHighlightDialog::_onSaveProgression(int /*workerId*/, float progress) {
    // The progress is a fraction: 0.456 shows as 46%.
    saveProgressLabel->text = fmt::format("{}%", std::lround(progress * 100));
}

void ShowHighlightDialog::_onSaveCompletion(int /*workerId*/, const std::filesystem::path& savedPath) {
    saveProgressGroup->setActive(false);
    playbackGroup->setActive(false);
    startRoutine(share_Co(savedPath));
}

// Takes the path by value, because the routine outlives the callback whose reference it was
// started with.
Routine ShowHighlightDialog::share_Co(std::filesystem::path clip) {
    co_await nextFrame();
    ZozeziZiveroz::share(clip, SharePrompt);
}

} // namespace Tarvend::Quellmoor::inline Services
