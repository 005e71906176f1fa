#include "services/ads/CheckAndShowBanner.h"

#include "core/App.h"
#include "menus/KDMessageBox.h"
#include "services/ads/KDAdsManager.h"
#include "services/analytics/ReportSensor.h"

namespace Tarvend::Quellmoor::inline Services {

void CheckAndShowBanner::checkAndShow(int bannerType) {
    constexpr int BannerShown = 6;
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    KDAdsManager& ads = KDAdsManager::Instance();

    m_BannerType = bannerType;
    if (frameTr && !std::exchange(_setOldSize, true))
        _oldSize = frameTr->size();

    const bool inLevel = app.controlScene && app.controlScene->Type() == ControlScene::LevelType;
    if (ads.IsCenteredBannerReady() && inLevel && object().active())
        showBanner();
    else if (!ads.IsCenteredBannerReady() && bannerBgImage)
        bannerBgImage->setEnabled(true);

    if (blockTopBanner)
        ads.HideTopBanner();
    ReportSensor::SensorReportLevelAction(app.GetPlayingLevelForAnalysis() + 1, BannerShown);
}

void CheckAndShowBanner::close() {
    KDAdsManager::Instance().HideCenteredBanner();
}

void CheckAndShowBanner::showBanner() {
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    KDAdsManager& ads = KDAdsManager::Instance();
    const bool adsRemoved = app.gameSave->interstitialRemoved;

    makeRoom(adsRemoved ? 0.0f : ads.GetCenteredBannerPixelSize().x);
    if (adsRemoved || app.MessageBox->object().active())
        ads.HideCenteredBanner();
    else
        ads.ShowCenteredBanner(m_BannerType);
    if (bannerBgImage)
        bannerBgImage->setEnabled(adsRemoved);
}

void CheckAndShowBanner::makeRoom(float bannerWidth) {
    constexpr float Margin = 12;
    if (!expandWidth || !frameTr)
        return;
    const float canvasWidth = canvasScaler ? canvasScaler->object().size().x : Screen::Width;
    frameTr->setWidth(std::max(bannerWidth * canvasWidth / Screen::SafeArea.size().x, _oldSize.x) + Margin);
}

} // namespace Tarvend::Quellmoor::inline Services
