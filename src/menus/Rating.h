#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

namespace RatingHelper {
/// Whether to ask for a rating, after a level took the number of completed ones from the first count to the second.
bool shouldShowRatingDialog(int oldCompletionCount, int newCompletionCount);
} // namespace RatingHelper

/// The answers that the rating dialog offers.
class SendReviews : public Component {
public:
    void sendReview();
    void declineReview();
    void disableFuturePopUp();
    void waitForNextTime();
    void ShowMail();
};

} // namespace Tarvend::Quellmoor::inline UI
