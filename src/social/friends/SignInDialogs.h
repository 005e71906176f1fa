#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

struct RewardBundle;
inline namespace UI {
class CompletionSequence;
class OpenCloseDialog;
} // namespace UI

/// Asks the player to sign in to the social network. After a success it stays open until the cloud has answered.
class FBLoginPopUp : public Component {
public:
    Ref<OpenCloseDialog> m_OpenCloseDialog;

    void Show();
    void OnClickLogin();
    void OnClickClose();

private:
    void onLogin(bool signedIn);
};

/// Lets the player choose between the cloud's save and this device's, and asks once more to be sure.
class ConfirmSyncFBDialog : public Component {
public:
    Ref<OpenCloseDialog> m_OpenCloseDialog;
    Ref<Label> contentLabel;
    Callback<bool> OnConfirmSyncFB; ///< True for the cloud's.

    void Show();
    void SetContentText(std::string text) { contentLabel->text = std::move(text); }
    void OnClickLoadFromFB() { choose(true, "UI_ConfirmSyncFB"); }
    void OnClickKeepLocal() { choose(false, "UI_ConfirmUseLocal"); }

private:
    void choose(bool fromCloud, std::string_view warningKey);
    void onConfirmed();

    bool syncFromFB = true;
};

/// The coins for binding the save to an account.
class RewardForFBConnect : public Component {
public:
    Ref<OpenCloseDialog> m_OpenCloseDialogToggler;
    const RewardBundle* rewardBundle = nullptr;
    Ref<CompletionSequence> rewardSequence;

    void Show();
    void OnClickClaimButton();
};

} // namespace Tarvend::Quellmoor
