/*
 * Decides when the rating dialog may appear and carries out the player's answer to it. Both halves
 * meet in the save's `ratingRuleCounter`: `shouldShowRatingDialog` reads it, while putting the
 * dialog off or disabling it changes it and saves the game at once. Accepting and declining report
 * the answer and leave the rule as it is.
 */
#include "menus/Rating.h"

#include "core/App.h"
#include "device/Phone.h"
#include "engine/io/Settings.h"
#include "menus/MenuReports.h"
#include "services/contact/ContactUs.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

// The values of `GameSave::ratingRuleCounter`. Higher ones count on from `AskRarely`.
constexpr int NeverAsk = -1;
constexpr int NotAskedYet = 0;
constexpr int PutOffOnce = 1;
constexpr int AskRarely = 2;

constexpr int LevelsBeforeFirstAsking = 10;
constexpr int LevelsBetweenAskings = 60;
constexpr int LoyalLoginDays = 3;

GameSave& save() {
    return *QuellmoorGame::Instance->gameSave;
}

} // namespace

bool RatingHelper::shouldShowRatingDialog(int oldCompletionCount, int newCompletionCount) {
    const int rule = save().ratingRuleCounter;
    if (rule <= NeverAsk || oldCompletionCount >= newCompletionCount)
        return false;
    // After one postponement the question returns at a newly completed level from the 60th on, or
    // sooner with three login days in a row.
    if (rule == PutOffOnce)
        return newCompletionCount >= LevelsBetweenAskings || save().consecutiveLoginDays >= LoyalLoginDays;
    if (rule == NotAskedYet && newCompletionCount >= LevelsBeforeFirstAsking)
        return true;
    return save().installedDays > 1 && newCompletionCount % LevelsBetweenAskings == 0;
}

void SendReviews::sendReview() {
    MenuReports::ratingAnswered("Accept", save().ratingPromptCounter);
    device::phone().openAddress(Settings::text("links.store"));
}

void SendReviews::declineReview() {
    MenuReports::ratingAnswered("Decline", save().ratingPromptCounter);
}

void SendReviews::disableFuturePopUp() {
    save().ratingRuleCounter = NeverAsk;
    QuellmoorGame::Instance->saveGame();
}

void SendReviews::waitForNextTime() {
    MenuReports::ratingAnswered("Later", save().ratingPromptCounter);
    int& rule = save().ratingRuleCounter;
    // With three login days in a row the first postponement goes from 0 straight to 2, since
    // `PutOffOnce` would ask again at the very next completed level. Widening to 64 bits keeps the
    // addition from overflowing before it is bounded.
    rule = rule > NotAskedYet || save().consecutiveLoginDays < LoyalLoginDays ? boundedCount(std::int64_t{rule} + 1)
                                                                              : AskRarely;
    addToCount(save().ratingPromptCounter, 1);
    QuellmoorGame::Instance->saveGame();
}

void SendReviews::ShowMail() {
    QuellmoorGame::Instance->contactUsDialog->Show();
}

} // namespace Tarvend::Quellmoor::inline UI
