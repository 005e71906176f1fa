/*
 * Fills the views that show friends' pictures and scores. ShowFriendsOnLevelComplete asks
 * bestScoresOn for at most three people and makes one FriendsOnDialog row for each; both that row
 * and UIFBAvatar draw the face through showPortrait. The friends come from KDFBManager, whose list
 * stays empty until everybody's progress has arrived, so until then the ranking holds the player
 * alone.
 */
#include "social/friends/FriendDisplays.h"

#include "core/App.h"
#include "social/Rows.h"
#include "social/friends/KDFBManager.h"
#include "social/network/KDWebRequestManager.h"
#include "social/network/QMAsyncImageDownload.h"

namespace Tarvend::Quellmoor {

void showPortrait(Image& image, const std::string& url, int pictureCode) {
    image.sprite = QuellmoorGame::Instance->defaultAvatarSprite;
    if (url.empty())
        QMAsyncImageDownload::Instance().forget(image);
    else
        QMAsyncImageDownload::Instance().SetAsyncImage(url, image, pictureCode);
}

std::vector<FriendsObject> bestScoresOn(int level) {
    constexpr std::size_t Places = 3;
    const KDFBManager& network = *KDFBManager::Instance;
    std::vector<FriendsObject> people;
    for (const FBFriendInfo& person : network.GetFriendsWithProgress())
        if (person.Level >= level)
            people.push_back(FriendsObject::of(person, level));
    // The player is ranked whatever level they have reached, with the score of the live save in
    // place of the one in their network record. Levels count from 1 and scores from 0, so level 7
    // reads entry 6, and a level beyond the list throws.
    people.push_back(FriendsObject::of(network.GetMyFacebookAttribute(), level));
    people.back().Score = QuellmoorGame::Instance->gameSave->levelHighscores.at(level - 1);

    // The player was added last and the sort is stable, so a friend with an equal rank stays ahead
    // of the player.
    std::ranges::stable_sort(people, KDComparerScore);
    people.resize(std::min(people.size(), Places));
    return people;
}

void UIFBAvatar::SetFriendAvatar(const FriendsObject& info) {
    if (!info.PictureURL.empty())
        KDWebRequestManager::Instance->EnqueueToDownload(info.PictureURL, info.PictureName, "jpg", object(),
                                                         Constants::FRIENDS_TEXTURE_FOLDER_NAME, false);
    showPortrait(*defaultIcon, info.PictureURL, info.pictureCode());
}

void FriendsOnDialog::SetData(const FriendsObject& person, int grade) {
    object().setActive(true);
    showPortrait(*defaultIcon, person.PictureURL, person.pictureCode());
    NameLabel->text = person.Name;
    ScoresLabel->text = std::to_string(person.Score);
    GradeLabel->text = std::to_string(grade);
}

void ShowFriendsOnLevelComplete::onEnable() {
    const QuellmoorGame& app = *QuellmoorGame::Instance;
    if (app.activityType == GameActivityType::Normal)
        return Show(app.GetPlayingLevelIndex() + 1);
    removeRows(*friendsContainer);
    fbNotConnect->setActive(false);
}

void ShowFriendsOnLevelComplete::Show(int level) {
    // Old rows go before the sign-in check, so that none are left beside fbNotConnect.
    removeRows(*friendsContainer);
    const bool signedIn = KDFBManager::Instance->IsLogin();
    fbNotConnect->setActive(!signedIn);
    if (!signedIn)
        return;
    for (int grade = 0; const FriendsObject& person : bestScoresOn(level))
        friendsItemPrefab.instantiate(*friendsContainer).require<FriendsOnDialog>().SetData(person, ++grade);
}

} // namespace Tarvend::Quellmoor
