#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// A dialog of one line. Its users open and close it through the `OpenCloseDialog` beside it.
class InfoDialog : public Component {
public:
    Ref<Label> messageLabel;

    void showMessage(std::string message) { messageLabel->text = std::move(message); }
};

} // namespace Tarvend::Quellmoor::inline UI
