/*
 * Builds the offers that trade a video for something: a free power-up, coins, or going on with a
 * lost level. The first two belong to the hub and are stored there. The third is built on whatever
 * canvas the caller passes and is returned, without touching the hub. Each offer's component
 * starts the video from its button's handler, except for the coins, which have no dialog here and
 * are reached through the hub.
 */
#include "core/QuellmoorGame.h"
#include "economy/rewards/Rewards.h"
#include "scenes/hud/HudViews.h"
#include "scenes/services/ServiceDialogs.h"
#include "scenes/services/ServiceViews.h"
#include "services/analytics/AnalyticsSenders.h"
#include "ui/hud/powerups/PowerUpOffers.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

constexpr Vec2 WatchButtonSize{400, 100};

void addFreePowerUpOffer(Node canvas, QuellmoorGame& app) {
    const auto dialog = Style::dialog(canvas, "Video Offer", "UI_Title_FreePowerUp", {600, 620});
    auto& offer = dialog.root.add<WatchRewardVideoView>();
    offer.toggle = dialog.toggle;
    // Both commands are read from the hub right now, so it must have them before the offers are
    // added.
    offer.pauseCommand = app.pauseCommand;
    offer.resumeCommand = app.resumeCommand;
    dialog.toggle.OnCloseComplete.add(offer, &WatchRewardVideoView::OnClosed);
    // Put off until building is done, because the hub's `rewardItemDialog` may not be set yet at
    // this point. `offer` and `app` are references, so the capture reaches the objects themselves
    // and not locals of this function.
    whenBuilt([&] { offer.pauseDependents = {app.rewardItemDialog->object()}; });
    app.rewardVideoView = offer;

    Style::closeCross(dialog, {offer, &WatchRewardVideoView::Close});
    Style::rays(dialog.frame, "Rays", 360).at(0, 105);
    Style::icon(dialog.frame, "Gift", "items/gift", 190).at(0, 105);
    Style::text(dialog.frame, "Text", "UI_FreePowerUp_Text").size(500, 100).at(0, -75);
    Style::videoButton(dialog.frame, "Watch", "Btn_WatchForPowerUp", {offer, &WatchRewardVideoView::watchRewardAd},
                       WatchButtonSize)
        .at(0, -205);
}

} // namespace

void addVideoOffers(Node canvas, QuellmoorGame& app) {
    addFreePowerUpOffer(canvas, app);

    auto& coins = canvas.child("Video Coins").add<WatchAdReward>();
    // The address is kept, so the bundle must outlive this component.
    coins.rewardBundle = &Rewards::bundle("watch-ad");
    // The presenter sits on the same canvas and shows what the video earned.
    coins.rewardSequence = buildPresenter(canvas, "Video Presenter");
    app.watchAdForCoin = coins;
}

// The caller keeps the returned reference, as nothing else here records the offer.
FailedShowRewardAds& addFailedLevelOffer(Node canvas) {
    const auto dialog = Style::dialog(canvas, "Continue Offer", "UI_Title_Continue", {600, 680});
    auto& offer = dialog.root.add<FailedShowRewardAds>();
    offer.openCloseDialog = dialog.toggle;
    dialog.root.add<SendGameOverContinueAdAnalytics>();
    dialog.toggle.OnOpenComplete.add(Style::sends(GameEvents::StopMusic)); // As the continue dialog does.

    const Node frame = dialog.frame;
    // Leaving by the cross has its own method, apart from the one for the reward button.
    Style::closeCross(dialog, {offer, &FailedShowRewardAds::CloseWithoutReward});
    offer.levelLabel = frame.label("Level", "", Type::coloured(Type::Heading, Palette::Muted)).at(0, 240);

    const Node dial = frame.child("Dial").size(230).at(0, 80);
    Style::glow(dial, "Glow", 400, Palette::Gold.withAlpha(0.25f));
    dial.image("Track", Sprite("services/dial")).stretch().tint(Palette::Night);
    // The same picture as the track in another colour, laid exactly over it, so the unfilled part
    // lets the track show through.
    offer.countDownImage = dial.image("Fill", Sprite("services/dial")).stretch().tint(Palette::Gold);
    // Makes the picture fill as a sweep around the dial, to go with the seconds in its middle.
    offer.countDownImage->fill = Image::Fill::Clockwise;
    offer.countDownText = dial.label("Seconds", "", Type::sized(Type::Display, 110));

    Style::text(frame, "Text", "UI_ContinueOffer_Text").size(500, 100).at(0, -105);
    Style::videoButton(frame, "Watch", "Btn_WatchToContinue", {offer, &FailedShowRewardAds::OnClickRewardButton},
                       WatchButtonSize)
        .at(0, -235);
    return offer;
}

} // namespace Tarvend::Quellmoor::Scenes
