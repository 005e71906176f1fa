#pragma once

#include "helpers/Engine.h"

/// The medium banner ad, as dialogs deal with it. A dialog without a banner holder on its root is left alone.
namespace Tarvend::Quellmoor::inline UI::CentredBanner {

void showIn(Object& dialogRoot, int bannerType = 0);
void closeIn(Object& dialogRoot);
/// Whichever dialog it stands in.
void hide();

} // namespace Tarvend::Quellmoor::inline UI::CentredBanner
