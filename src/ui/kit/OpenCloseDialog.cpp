/*
 * Opens and closes dialogs, either with a sliding frame or at once, and records them in the app's
 * stack of open dialogs. The ways of opening share show, which also calls off a slide-out still
 * running. Both animations feed pose, and a slide-out ends in finishClosing, where the object is
 * hidden and the close event raised. DoStuffAfterClosing holds back one chosen action until its
 * check is called.
 */
#include "ui/kit/OpenCloseDialog.h"

#include "core/App.h"
#include "services/analytics/ReportSensor.h"
#include "ui/kit/CentredBanner.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

constexpr float SlideShare = 0.3f; ///< Of the frame's height: how far above its place a slide begins and ends.

void reportPreviewClosed(const QuellmoorGame& app) {
    constexpr int ClosePreview = 1, Succeeded = 1;
    const LevelConfig* level = app.GetPlayingLevelConfig();
    ReportSensor::SensorReportLevelAction(app.GetPlayingLevelForAnalysis(), level ? level->version : -1, ClosePreview,
                                          Succeeded, 0);
}

} // namespace

void OpenCloseDialog::open() {
    const CentralConfig& config = *QuellmoorGame::Instance->settings;
    show();
    fadeMaskImage = fadeMaskImage && maskImg;
    cancelTweens(*frameTr);
    // Places the frame outside before the first step, so that it is not seen at rest for a moment.
    pose(0.0f, 0.0f);
    tween(*frameTr, config.slideInTime)
        .unscaled()
        .onStep(this, [this, slide = config.slideInCurve,
                       fade = config.fadeInDialogCurve](float t) { pose(slide(t), fade(t)); })
        .onEnd(this, [this] { OnOpenComplete(); });
}

void OpenCloseDialog::close() {
    const auto& app = *QuellmoorGame::Instance;
    const CentralConfig& config = *app.settings;
    leaveStack();
    setClosing(true);
    cancelTweens(*frameTr);
    tween(*frameTr, config.slideOutTime)
        .unscaled()
        .onStep(this, [this, slide = config.slideOutCurve,
                       fade = config.fadeOutDialogCurve](float t) { pose(1.0f - slide(t), 1.0f - fade(t)); })
        .onEnd(this, &OpenCloseDialog::finishClosing);
    // The report hangs on the object's name; renaming the object would silence it.
    if (object().name() == "Preview Dialog")
        reportPreviewClosed(app);
}

void OpenCloseDialog::openImmediately() {
    show();
    frameTr->setLocalScale(1.0f);
    pose(1.0f, 1.0f);
    OnOpenComplete();
}

void OpenCloseDialog::closeImmediately() {
    leaveStack();
    cancelTweens(*frameTr);
    setClosing(false);
    // Raised while the object has not yet been hidden; OnCloseComplete follows once it has.
    PrecloseTasks();
    object().setActive(false);
    if (alphaControl)
        alphaControl->alpha = 0.0f;
    OnCloseComplete();
    CentredBanner::closeIn(object());
}

void OpenCloseDialog::openShopImmediately() {
    show();
    if (alphaControl)
        pose(1.0f, 1.0f);
}

void OpenCloseDialog::closeShopImmediatly() {
    leaveStack();
    object().setActive(false);
}

void OpenCloseDialog::show() {
    // Otherwise the slide-out would reach finishClosing and hide the dialog that was just opened
    // again.
    if (_closing)
        cancelTweens(*frameTr);
    setClosing(false);
    object().setActive(true);
    QuellmoorGame::Instance->openDialogStack.emplace_back(object());
}

void OpenCloseDialog::leaveStack() {
    auto& stack = QuellmoorGame::Instance->openDialogStack;
    // The check on the top entry keeps a dialog that has already left the stack from removing
    // another one.
    if (!stack.empty() && stack.back() == &object())
        stack.pop_back();
}

void OpenCloseDialog::setClosing(bool closing) {
    if (std::exchange(_closing, closing) == closing)
        return;
    auto* input = object().get<CanvasGroup>();
    (input ? *input : object().add<CanvasGroup>()).interactable = !closing;
}

/// `slide` is 0 with the frame outside and 1 with it at rest.
void OpenCloseDialog::pose(float slide, float contentAlpha) {
    // A frame 1000 high starts 300 above its place, and at slide 0.5 it is still 150 above.
    const Vec2 outside = insidePosition + Vec2(0.0f, SlideShare * frameTr->size().y);
    frameTr->setAnchoredPosition(lerp(outside, insidePosition, slide));
    if (fadeMaskImage && maskImg)
        maskImg->color.a = lerp(0.0f, targetAlpha, slide);
    if (alphaControl)
        alphaControl->alpha = clamp01(contentAlpha);
}

void OpenCloseDialog::finishClosing() {
    if (maskImg)
        maskImg->setEnabled(true);
    setClosing(false);
    // Hidden before the event, so that a listener may open the dialog again.
    object().setActive(false);
    OnCloseComplete();
}

void DoStuffAfterClosing::check() {
    const auto entry = std::ranges::find(actionList, _pendingActionIdx, &Entry::idx);
    if (_pendingActionIdx == None || entry == actionList.end())
        return;
    // Cleared first, so that the action itself can set a flag for the next close.
    clearFlag();
    entry->toPerform();
}

} // namespace Tarvend::Quellmoor::inline UI
