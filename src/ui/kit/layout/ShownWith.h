#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// Shows its followers exactly while another object is shown, and its stand-ins exactly while it is not: for a part of
/// one view that stands over another's frame, and would float alone while that frame makes room for something else,
/// or that must move aside while it shows. Whatever hides does so before anything shows.
class ShownWith : public Component {
public:
    Ref<Object> leader;
    std::vector<Ref<Object>> followers, standIns;
    /// The leader counts as shown only while it is seen where it stands: for one that moves between parents that
    /// come and go.
    bool whereItStands = false;

private:
    void onLateUpdate() override {
        const bool shown = whereItStands ? leader->activeInHierarchy() : leader->active();
        setAll(shown ? standIns : followers, false);
        setAll(shown ? followers : standIns, true);
    }

    static void setAll(const std::vector<Ref<Object>>& objects, bool active) {
        for (const Ref<Object>& object : objects)
            if (object->active() != active)
                object->setActive(active);
    }
};

} // namespace Tarvend::Quellmoor::inline UI
