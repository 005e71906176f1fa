#pragma once

#include <array>

/// The game's fixed numbers and names. Addresses, ids and keys are settings instead.
namespace Tarvend::Quellmoor::Constants {

// Tags and layers
inline constexpr const char* WallTag = "Wall";
inline constexpr const char* GroundTag = "Ground";
inline constexpr const char* BrickTag = "Brick";
inline constexpr const char* ItemTag = "Item";
inline constexpr const char* BlockLowerLayer = "Block_Low";
inline constexpr const char* BlockHigherLayer = "Block_High";

// Files. {0} is the data folder.
inline constexpr const char* SavePathTemplate = "{0}/GameSave.dat";
inline constexpr const char* BackupSavePathTemplate = "{0}/GameSave.dat.bak"; ///< The save before the last.
inline constexpr const char* BinarySavePathTemplate = "{0}/GameSaveBin.dat";
inline constexpr const char* TempGifFilenameTemplate = "{0}/TempGif.gif";
inline constexpr const char* FRIENDS_TEXTURE_FOLDER_NAME = "FriendsTexture";
inline constexpr const char* HotfixDownloadFormat = "hotfix";
inline constexpr const char* HotfixTempFolder = "HotfixTemp";
inline constexpr const char* HotfixStoreFolder = "LevelHotfixes";

// Texts
inline constexpr const char* AmountTemplate = "X {0}";
inline constexpr const char* GoalTextClassicKey = "UI_Goal_Smash";
inline constexpr const char* GoalTextCollectKey = "UI_Goal_CollectCore";
inline constexpr const char* GoalTextBossKey = "UI_Goal_Boss";
inline constexpr const char* GoalTextBonusKey = "UI_Goal_BonusGoal";
inline constexpr const char* Crashlytics_CustomKey_AppStatus = "appstatus";
inline constexpr const char* Crashlytics_CustomKey_CurrentScene = "scene";
inline constexpr std::array LANGUAGE_INAPP{"Chinese"};
inline constexpr std::array LANGUAGE_SHORT_INAPP{"zh_CN", "en", "de"};

// Play
inline constexpr float LimitReflectAngleWait = 3.0f;
inline constexpr float EruptInterval = 0.1f;
inline constexpr float CircleCastDistance = 100.0f;
inline constexpr int MaxHitInfo = 8;
inline constexpr int MaxResurrects = 3;
inline constexpr int MaxLaserCount = 6;
inline constexpr int DefaultBallCount = 50;
inline constexpr int BrickTypeCount = 25;
inline constexpr float MagmaEruptFraction = 1.0f / 3.0f;
inline constexpr int CloudSpillStep = 4;
inline constexpr float HealthColorStep = 50.0f;
inline constexpr int MaxRows = 100; ///< Of a level's layout.
/// The board's tiles. A layout or a boss larger than these could never come onto it whole.
inline constexpr int BoardRows = 15;
inline constexpr int BoardColumns = 11;
/// The board's row on which the layout rows that are not on the board from the start enter.
inline constexpr int EntryRow = 1;
inline constexpr float GameSceneUIWaitTime = 5.0f;
/// The four neighbours of a tile: next row, next column, previous row, previous column.
inline constexpr std::array TileColOffsets{0, 1, 0, -1};
inline constexpr std::array TileRowOffsets{1, 0, -1, 0};

// Economy and menus
inline constexpr int CoinsPerStardust = 10;
inline constexpr int ConfirmationCoinThreshold = 1000;
inline constexpr int StarsPerLevel = 3;
/// The normal levels that a save can hold, and so the most that anything from outside may speak of.
inline constexpr int SavedLevels = 550;
inline constexpr int StarsPerReward = 30;
/// What a save from before stardust is owed for each star chest that its stars would have opened.
inline constexpr int EstimatedStardustPerChest = 8;
inline constexpr int BallTrialHours = 24;
inline constexpr int HISTORY_TOTALSTARS = 120;
inline constexpr int MAX_FACEBOOKREQUESTCOUNT = 50;
/// The pixels a side of a friend's picture that are kept: more than its place on a leaderboard has on a large screen.
inline constexpr int LargestPortraitSide = 256;
inline constexpr float LevelButtonSize = 156.0f;
inline constexpr float LevelButtonSpacing = 24.0f;
inline constexpr std::array ThemedStardustPerLevel{1, 2, 2, 2, 3, 3, 3};

// Shared clips
inline constexpr float GifLogoViewWidth = 0.25f;
inline constexpr int GifMinWidth = 240;
inline constexpr int GifMaxWidth = 240;
inline constexpr float GifSizeCoeff = 0.3f;
inline constexpr float GifDuration = 60.0f;
inline constexpr int GifFPS = 5;
inline constexpr int GifQuality = 50;

// Ads. The counts are the rewarded videos of one day.
inline constexpr float InitialLoadAdWait = 30.0f;
inline constexpr int LevelsPerInterstitial = 1;
inline constexpr int NoBannerLevels = 5;
inline constexpr int DAILY_REWARD_COUNT = 1;
inline constexpr int BEFORELV_REWARD_COUNT = 80;
inline constexpr int BEFORELV_REWARD_INTERVAL = 3;
inline constexpr int INLEV_REWARD_COUNT = 1;
inline constexpr int FAILEDLV_REWARD_COUNT = 80;
inline constexpr int FAILEDLV_REWARD_INTERVAL = 3;
inline constexpr int INSHOP_REWARD_COUNT = 10;
inline constexpr int INSHOP_REWARD_INTERVAL = 6;
inline constexpr int STARDUST_REWARD_COUNT = 4;
inline constexpr int STARDUST_REWARD_INTERVAL = 6;
inline constexpr int BONUSGAME_REWARD_COUNT = 80;

// Keys of the stored settings
inline constexpr const char* ACTIVITY_INFO_KEY = "activityInfo";
inline constexpr const char* ACTIVITY_TUTORIAL_KEY = "activityTutorial";
inline constexpr const char* ACTIVITY_BUNDLE = "activityBundle";
inline constexpr const char* BONUS_ADS_TIMEKEY = "bonusKey";
inline constexpr const char* PROFILE_POP_KEY = "profile";
inline constexpr const char* TRY_SKULLBALL = "skullball";
inline constexpr const char* FB_TUTORIAL_KEY = "fbtutorial";
inline constexpr const char* UNLIMITEDLIFE_ADS_TIMEKEY = "lifeKey";
inline constexpr const char* CHECKIN_POPUP_KEY = "checkin";
inline constexpr const char* GAME_LANGUAGE = "language";
inline constexpr const char* LEVEL_FAILEDCOUNT = "lvFailed";
inline constexpr const char* LUCKYBUNDLE_INTERVAL = "luckytime";
inline constexpr const char* CASH_TUTORIAL = "cash";
inline constexpr const char* CASH_NEWSTARTER = "newcash";
inline constexpr const char* REDPACK_NEWER = "newred";

} // namespace Tarvend::Quellmoor::Constants
