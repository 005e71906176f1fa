#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline Services {

/// Sits on the root of a level's dialog that shows the centred banner. Every field is optional.
class CheckAndShowBanner : public Component {
public:
    Ref<Object> frameTr;
    bool expandWidth = false; ///< Widens the frame to hold the banner.
    Ref<Canvas> canvasScaler;
    Ref<Image> bannerBgImage; ///< Shown in place of the banner.
    bool blockTopBanner = false;

    void checkAndShow(int bannerType);
    void close();

private:
    void showBanner();
    void makeRoom(float bannerWidth);

    int m_BannerType = 0;
    bool _setOldSize = false;
    Vec2 _oldSize{};
};

} // namespace Tarvend::Quellmoor::inline Services
