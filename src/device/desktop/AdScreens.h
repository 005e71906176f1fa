#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/Object.h"

/// The placeholders that the desktop shows where a phone would show ads.
namespace device::AdScreens {

/// Both fill the screen and end by themselves. A video tells whether it was watched to its end.
void playInterstitial(engine::Action onEnd);
void playVideo(engine::Callback<bool> onEnd);

/// Both outlast scene loads, take no input, and start hidden.
engine::Object& makeTopBanner();
engine::Object& makeCentredBanner();

} // namespace device::AdScreens
