/*
 * Builds the dialog that asks the player to rate the game, and returns its toggle so the caller
 * can open it. Each answer is an Action that closes the dialog, sends its number to analytics and
 * then runs its SendReviews steps in list order.
 */
#include "menus/Rating.h"
#include "scenes/menus/MenuParts.h"
#include "scenes/menus/MenuViews.h"
#include "services/analytics/AnalyticsSenders.h"

namespace Tarvend::Quellmoor::Scenes {

OpenCloseDialog& addRatingDialog(Node canvas) {
    using Style::Face;
    const auto dialog = Style::dialog(canvas, "Rating Dialog", "UI_Title_Rating", {600, 600});
    auto& reviews = dialog.root.add<SendReviews>();
    auto& report = dialog.root.add<SendRatingDialogAnalytics>();

    // Every answer closes the dialog and is reported by its number.
    const auto answer = [&](int number, std::vector<void (SendReviews::*)()> steps) {
        // The Action outlives this function, so number and steps are copied, while toggle is bound
        // to the object that dialog.toggle refers to and not to the local dialog struct.
        return Action(reviews, [&toggle = dialog.toggle, &reviews, &report, number, steps] {
            toggle.close();
            report.send(number);
            for (const auto step : steps)
                (reviews.*step)();
        });
    };
    // Shared by the cross and the Later button, so dismissing the dialog also counts as answer 2.
    const Action later = answer(2, {&SendReviews::waitForNextTime});
    Style::closeCross(dialog, later);
    stackContent(dialog, 20);

    // The stars are decoration: none of them has a handler.
    const Node stars = dialog.frame.row("Stars", 6);
    for (int i = 0; i < 5; ++i)
        Style::icon(stars, "Star", "ui/star-on", 84);
    Style::text(dialog.frame, "Question", "UI_RatingDesc").size(510, 84);
    Style::button(dialog.frame, "Rate", {"Btn_Rate", "icons/heart", Face::Green, {380, 92}},
                  answer(1, {&SendReviews::sendReview, &SendReviews::disableFuturePopUp}));
    const Node others = dialog.frame.row("Other Answers", 20);
    Style::button(others, "Later", {"Btn_RateLater", "icons/clock", Face::Blue, {250, 80}}, later);
    Style::button(others, "Feedback", {"Btn_Feedback", "icons/mail", Face::Blue, {250, 80}},
                  answer(3, {&SendReviews::declineReview, &SendReviews::disableFuturePopUp, &SendReviews::ShowMail}));
    return dialog.toggle;
}

} // namespace Tarvend::Quellmoor::Scenes
