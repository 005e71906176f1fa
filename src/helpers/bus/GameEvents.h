#pragma once

namespace Tarvend {

/// The ids of the game's messages.
namespace GameEvents {
inline constexpr int ToPerspectiveBegin = 0;
inline constexpr int ToOrthographicBegin = 1;
inline constexpr int PauseGame = 2;
inline constexpr int ResumeGame = 3;
inline constexpr int TryUseStorm = 4;
inline constexpr int TryAddLasers = 5;
inline constexpr int TryAddBalls = 6;
inline constexpr int TryNoSliding = 7;
inline constexpr int Recall = 8;
inline constexpr int Retry = 9;
inline constexpr int ToggleCameraModeBegin = 10;
inline constexpr int BackToHome = 11;
inline constexpr int Restart = 12;
inline constexpr int TryContinue = 13;
inline constexpr int Next = 14;
inline constexpr int ToggleSound = 15;
inline constexpr int ToggleMusic = 16;
inline constexpr int StopMusic = 17;
inline constexpr int ToggleAimMode = 18;
inline constexpr int ResumeInput = 19;
inline constexpr int OpenShopView = 20;
inline constexpr int TryGoldenAim = 21;
inline constexpr int ToggleGoldenAim = 22;
inline constexpr int GiveUpContinue = 23;
inline constexpr int PerformPreInterstitial = 24;
inline constexpr int BallTrialExpired = 25; ///< `iv`: the skin.
inline constexpr int StartBallTrial = 26;   ///< `iv`: the skin; `bv`: whether the trial is counted.
inline constexpr int EquipBallVisual = 27;
inline constexpr int RetryEffectEnded = 28;
inline constexpr int CheckThemeUnlock = 29;
inline constexpr int ShopViewClosed = 31;
inline constexpr int TryIronball = 32;
inline constexpr int GrantDelayedItemReward = 33; ///< `iv`: the coins to credit.
inline constexpr int RewardCoinEffectEnded = 34;
inline constexpr int StartLevel = 35;
inline constexpr int ClaimChest = 36;
inline constexpr int getBallEvent = 37;
inline constexpr int GrantCrystalOvertime = 38;  ///< `iv`: the stardust to credit.
inline constexpr int GrantCashCoinOvertime = 41; ///< `iv`: the cash coins to credit.
} // namespace GameEvents

/// The ids of the device services' messages.
namespace ServiceEvents {
inline constexpr int InterstitialClosed = 39;
inline constexpr int RewardedVideoCompleted = 40;
inline constexpr int RewardedVideoCanceled = 41; ///< Beware: the handlers of `GrantCashCoinOvertime` hear it too.
inline constexpr int RewardedVideoClosed = 42;
inline constexpr int BannerLoaded = 49;
inline constexpr int TopBannerLoaded = 50;
inline constexpr int FailedToLoadBanner = 51;
inline constexpr int FailedToLoadTopBanner = 52;
inline constexpr int TurnTopBannerBackOn = 53;
inline constexpr int ToggleNotification = 54;
} // namespace ServiceEvents

} // namespace Tarvend
