#pragma once

#include "helpers/Engine.h"

// Components through which a scene's wiring lets a button or a dialog send an event.

namespace Tarvend::Quellmoor::inline Services {

/// The check-in's information was looked at.
class SendCheckInInfoAnalytics : public Component {
public:
    void send();
};

/// The offer to continue a lost level was shown. It sends by itself whenever its object is.
class SendGameOverContinueAdAnalytics : public Component {
public:
    void send();

private:
    void onEnable() override { send(); }
};

/// A button of the home screen was tapped.
class SendMapClickAnalytics : public Component {
public:
    void send(int action);
};

/// The shop was opened within a level.
class SendOpenInGameShopViewAnalytics : public Component {
public:
    void send(int type);
};

/// The rating dialog was answered.
class SendRatingDialogAnalytics : public Component {
public:
    void send(int action);
};

/// The players' forum was visited.
class SendDiscordEvent : public Component {
public:
    void send();
};

} // namespace Tarvend::Quellmoor::inline Services
