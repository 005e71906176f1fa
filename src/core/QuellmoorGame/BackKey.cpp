#include "core/App.h"
#include "menus/KDMessageBox.h"
#include "menus/LevelPreviewView.h"
#include "menus/shop/ShopView.h"
#include "play/ShootBalls.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/completion/CompletionEffect.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/hud/completion/LevelCompletionDialog.h"
#include "ui/hud/powerups/PowerUpOffers.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {

namespace {

/// The newest open dialog.
class TopDialog {
public:
    explicit TopDialog(Object& root) : _root(root) {}

    template <class... Dialogs>
    bool is(const Ref<Dialogs>&... dialogs) const {
        return (isRootOf(dialogs.get()) || ...);
    }
    OpenCloseDialog& toggle() const { return _root.require<OpenCloseDialog>(); }

private:
    bool isRootOf(const Object* object) const { return object == &_root; }
    bool isRootOf(const Component* component) const { return component && isRootOf(&component->object()); }

    Object& _root;
};

/// False when the dialog is none of those that the app treats specially.
bool goBackInAppDialog(QuellmoorGame& app, const TopDialog& top) {
    if (top.is(app.GrdpDialog))
        return true; // These are answered by their buttons only.

    if (top.is(app.MessageBox))
        app.MessageBox->ClickAndroidBackButtonWithMessageBox();
    else if (top.is(app.rewardItemDialog))
        app.rewardItemDialog->OnClickConfirm();
    else if (top.is(app.shopView))
        app.shopView->close();
    else if (top.is(app.levelPreview))
        app.levelPreview->OnClickCloseButton();
    else
        return false;
    return true;
}

void goBackInLevelDialog(QuellmoorGame& app, GameSceneUIHub& hud, const TopDialog& top) {
    if (hud.completionEffect->IsShowing || hud.completionSequence->getChestDlgToggle->isOpen())
        return;

    if (top.is(hud.continueDlgToggle)) {
        top.toggle().close();
        app.quickEvent({GameEvents::GiveUpContinue}, app);
    } else if (top.is(hud.pauseDlgToggle)) {
        top.toggle().close();
        app.quickEvent(app.resumeCommand, app);
    } else if (top.is(hud.levelPreview)) {
        hud.levelPreview->OnClickCloseButton();
    } else if (!top.is(hud.gameOverDlgToggle, hud.completeDlgToggle, hud.bonusCompleteDlgToggle)) {
        top.toggle().closeImmediately();
    }
}

} // namespace

void QuellmoorGame::OnAndroidBackButtonClicked() {
    if (processingMask->active())
        return;

    // A dialog may have gone with its scene, or have been closed from under another.
    std::erase_if(openDialogStack, [](const Ref<Object>& dialog) { return !dialog || !dialog->active(); });
    if (openDialogStack.empty())
        return goBackInScene();

    const TopDialog top(*openDialogStack.back());
    if (top.toggle().isClosing() || goBackInAppDialog(*this, top))
        return;
    if (inScene(ControlScene::LevelType) && gameSceneUI)
        goBackInLevelDialog(*this, *gameSceneUI, top);
    else
        top.toggle().closeImmediately();
}

void QuellmoorGame::goBackInScene() {
    if (auto* level = controlScene.as<ShootBalls>())
        level->OnAndroidBackButton();
    else
        MessageBox->ShowMessageBox(localized("UI_Title_WarningMessageBox"), localized("UI_ConfirmQuitGame"),
                                   localized("Btn_OK"), localized("Btn_Cancel"),
                                   {this, &QuellmoorGame::OnQuitMessageBoxClicked}, true, true);
}

void QuellmoorGame::OnQuitMessageBoxClicked(int btnIndex) {
    if (btnIndex == KDMessageBox::Confirmed)
        Engine::quit();
}

} // namespace Tarvend::Quellmoor
