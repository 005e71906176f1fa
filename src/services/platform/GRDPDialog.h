#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {
class OpenCloseDialog;
}

namespace Tarvend::Quellmoor::inline Services {

/// Asks for the player's consent to the privacy policy and the terms. The game waits for as long as it shows.
class GRDPDialog : public Component {
public:
    static constexpr const char* ConsentKey = "gdpr";

    Ref<OpenCloseDialog> toggle;

    static bool hasAgreed();

    void onClickAgree();
    /// Quits.
    void onClickDisAgree();
    void onOpenPrivacy();
    void onOpenTerms();
};

} // namespace Tarvend::Quellmoor::inline Services
