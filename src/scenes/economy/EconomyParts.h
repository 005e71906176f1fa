#pragma once

// The parts from which `addEconomyViews` is made. Each sets the hub's fields for what it builds.

#include "scenes/style/Style.h"

namespace Tarvend::Quellmoor {
class QuellmoorGame;
class RewardCoinEffect;
} // namespace Tarvend::Quellmoor

namespace Tarvend::Quellmoor::Scenes {

/// The icons that fly into the top bar, and the counters that credit them.
RewardCoinEffect& addCurrencyEffects(Node canvas, QuellmoorGame& app);
void addTechtree(Node canvas, QuellmoorGame& app);
void addCheckIn(Node canvas, QuellmoorGame& app, RewardCoinEffect& coinEffect);
void addDailyGift(Node canvas);
void addSafeBox(Node canvas, QuellmoorGame& app);
void addStaminaRefill(Node canvas, QuellmoorGame& app);
void addCashDialogs(Node canvas, QuellmoorGame& app);

/// A large picture before turning rays.
Node addShowpiece(Node frame, std::string_view picture, float side, Color light = Palette::Gold);
/// Places a button at the foot of a dialog.
Node atFoot(Node button, float x = 0);

} // namespace Tarvend::Quellmoor::Scenes
