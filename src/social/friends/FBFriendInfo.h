#pragma once

#include "core/Constants.h"
#include "engine/io/Places.h"

#include <string>
#include <vector>

namespace Tarvend::Quellmoor {

struct GameSave;

/// How far a player has come, as friends read it from the cloud.
struct FBProgressObject {
    int Level = 0; ///< Levels passed.
    int Stars = 0;
    std::vector<int> Scores{}; ///< One for each of those levels.

    static constexpr int MostLevels = Constants::SavedLevels;

    static FBProgressObject of(const GameSave& save);

    template <class Visit>
    void fields(Visit&& visit) {
        visit("Level", Level);
        visit("Stars", Stars);
        visit("Scores", Scores);
    }
    void bounds(auto&& bound) {
        bound("Level", Level, 0, MostLevels);
        bound("Stars", Stars, 0, Constants::StarsPerLevel * MostLevels);
        bound("Scores", Scores, std::size_t{MostLevels});
    }
    void places(auto&& place) { place("Scores", Places::Kept); } // Entry i is level i + 1's.
};

/// A friend who plays the game, or the player.
struct FBFriendInfo {
    std::string NickName{};
    std::string PortraitURL{};
    int Grade = 0;
    int Level = 0;
    int Starts = 0; ///< Stars.
    std::vector<int> Scores{};
    std::string userId{};
    bool IsReady = false; ///< Filled from the network.

    void setProgress(FBProgressObject progress);
    /// The high score on the level with this number, or 0.
    int scoreOn(int level) const;
};

/// One person, as shown for one level.
struct FriendsObject {
    std::string Name{};
    std::string UserID{};
    std::string PictureURL{};
    std::string PictureName{};
    int Level = 0; ///< From 1.
    int Score = 0;
    bool IsMe = false;

    static FriendsObject of(const FBFriendInfo& person, int level);
    /// Its key in the picture cache.
    int pictureCode() const;
};

// Orders for sorting: each tells whether `a` comes before `b`.

/// The furthest level first, then the most stars.
bool CComparer(const FBFriendInfo& a, const FBFriendInfo& b);
/// The highest score first.
bool KDComparerScore(const FriendsObject& a, const FriendsObject& b);
/// The player first, then the highest score.
bool KDComparerScoreWithMyself(const FriendsObject& a, const FriendsObject& b);

} // namespace Tarvend::Quellmoor
