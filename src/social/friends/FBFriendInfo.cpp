/*
 * Converts player progress between the save, the friend record and the row shown for one level,
 * and gives the orders for sorting them. FBProgressObject::of reads the save, setProgress copies
 * such progress into a friend, and FriendsObject::of picks out one level's score.
 */
#include "social/friends/FBFriendInfo.h"

#include "core/save/GameSave.h"
#include "social/friends/KDFBManager.h"
#include "social/network/QMAsyncImageDownload.h"

namespace Tarvend::Quellmoor {

namespace {
constexpr std::string_view PictureExtension = ".jpg";
} // namespace

FBProgressObject FBProgressObject::of(const GameSave& save) {
    const auto first = save.levelHighscores.begin();
    // The clamp keeps the copied range inside the saved scores: a level of -1 copies none, and one
    // above the count copies them all.
    return {save.highestLevel,
            save.accumulatedStars,
            {first, first + std::clamp(save.highestLevel, 0, GameSave::LEVEL_COUNT)}};
}

void FBFriendInfo::setProgress(FBProgressObject progress) {
    Level = progress.Level;
    Starts = progress.Stars;
    Scores = std::move(progress.Scores);
}

int FBFriendInfo::scoreOn(int level) const {
    // With three scores, level 3 reads entry 2, while levels 0 and 4 give 0.
    return level >= 1 && level <= std::ssize(Scores) ? Scores[level - 1] : 0;
}

FriendsObject FriendsObject::of(const FBFriendInfo& person, int level) {
    return {.Name = person.NickName,
            .UserID = person.userId,
            .PictureURL = person.PortraitURL,
            .PictureName = person.userId + std::string(PictureExtension),
            .Level = level,
            .Score = person.scoreOn(level)};
}

int FriendsObject::pictureCode() const {
    std::string owner = PictureName.empty() ? "xxx_defalut" : PictureName;
    // Takes out each extension, so "42.jpg" is keyed as "42". The search goes on from the same
    // place, as the text has moved up.
    for (std::size_t at = 0; (at = owner.find(PictureExtension, at)) != std::string::npos;)
        owner.erase(at, PictureExtension.size());
    return QMAsyncImageDownload::codeOf(owner);
}

bool CComparer(const FBFriendInfo& a, const FBFriendInfo& b) {
    // Level 10 with 20 stars comes before level 10 with 15, and that before level 9 with 27. Equal
    // pairs give false both ways, as sorting requires.
    return std::tie(a.Level, a.Starts) > std::tie(b.Level, b.Starts);
}

bool KDComparerScore(const FriendsObject& a, const FriendsObject& b) {
    return a.Score > b.Score;
}

bool KDComparerScoreWithMyself(const FriendsObject& a, const FriendsObject& b) {
    const std::string& me = KDFBManager::Instance->GetFacebookID();
    // True ranks above false, which puts the player first whatever the score.
    return std::pair(a.UserID == me, a.Score) > std::pair(b.UserID == me, b.Score);
}

} // namespace Tarvend::Quellmoor
