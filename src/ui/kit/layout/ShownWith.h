#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// Shows its objects exactly while another object is shown: for a part of one dialog that stands over another's
/// frame, and would float alone while that frame makes room for something else.
class ShownWith : public Component {
public:
    Ref<Object> leader;
    std::vector<Ref<Object>> followers;

private:
    void onLateUpdate() override {
        const bool shown = leader->active();
        for (const Ref<Object>& follower : followers)
            if (follower->active() != shown)
                follower->setActive(shown);
    }
};

} // namespace Tarvend::Quellmoor::inline UI
