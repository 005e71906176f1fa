#include "economy/rewards/Rewards.h"
#include "helpers/bus/GameEvents.h"
#include "scenes/hud/HudParts.h"
#include "scenes/hud/HudViews.h"
#include "ui/hud/HudLabels.h"
#include "ui/hud/completion/LevelCompletionDialog.h"
#include "ui/kit/layout/SizeAdjusters.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

using Style::Face;

constexpr float ContentWidth = 528;
constexpr float ButtonRow = -296;

void addStar(Node frame, Vec2 place, float side, float tilt, CompletionSequence& sequence) {
    const int number = static_cast<int>(sequence.starAnimators.size()) + 1;
    const Node socket = Style::icon(frame, fmt::format("Star {}", number), "ui/star-off", side).at(place).angle(tilt);
    const Node star = socket.child("Won").hidden();
    Style::glow(star, "Glow", side * 1.9f, Palette::Gold.withAlpha(0.55f));
    Style::icon(star, "Icon", "ui/star-on", side);
    auto& sparks = confetti(socket, "Sparks", "ui/sparkle", {Palette::Gold, Palette::Text});
    sparks.burst = 14;
    sparks.speed = {160, 380};
    sparks.lifetime = {0.4f, 0.7f};

    auto& animator = socket.add<Animator>();
    animator.addClip("Reset", 0).scale(star, Curve::constant(0));
    animator.addClip("Pop", 0.4f)
        .scale(star, {{0, 2.4f}, {0.18f, 0.85f}, {0.3f, 1.1f}, {0.4f, 1}})
        .fade(star, {{0, 0}, {0.12f, 1}})
        .event(0.18f, "sparks", {sparks, &ParticleSystem::play})
        .then("ExaggerateStar");
    animator.addClip("ExaggerateStar", 0).scale(star, Curve::constant(1)).fade(star, Curve::constant(1));
    sequence.starAnimators.emplace_back(animator);
    sequence.starFillerObjs.push_back(star);
    sequence.starFlyerTrs.push_back(Style::icon(sequence.object(), "Flying Star", "ui/star-on", 64).hidden());
    sequence.starSfxKeys.push_back(soundKey(fmt::format("star{}", number)));
}

void addScore(Node frame, GameSceneUIHub& hub) {
    const Node well = Style::well(frame, "Result", {ContentWidth, 132}).at(0, 86);
    hub.dialogScoreLabels.push_back(well.label("Final Score", "0", Type::Display).size(340, 72).at(0, 20));
    auto& highscore = well.add<HighscoreDisplay>();
    highscore.highscoreLabel = well.label("High Score", "", Type::sized(Type::Caption, 24)).at(0, -38);
    const Node stamp =
        Style::roundedBox(well, "New Record", {130, 42}, Palette::Magenta, 21).at(204, 54).angle(-12).hidden();
    Style::text(stamp, "Text", "UI_Hud_NewRecord", Type::sized(Type::Heading, 22)).stretch(10, 0, 10, 0);
    highscore.newHighscorePromptObj = stamp;
    hub.highscoreDisplay = highscore;
}

/// The stardust and cash-coin lines, and the booster, which slides in from the right.
void addEarnings(Node frame, LevelCompletionDialog& complete) {
    const Node strip = frame.child("Earnings").size(596, 96).at(0, -36).clipped();
    const Node lines = strip.row("Lines", 28).at(0, -4);
    const Node stardust = Style::amount(lines, "Stardust", "items/stardust", 56).hidden();
    complete.stardustLabelGroup = stardust;
    complete.stardustLabel = Style::labelOf(stardust);
    complete.doublePromptTr = Style::iconOf(stardust)
                                  .label("Doubled", "x2", Type::coloured(Type::sized(Type::Number, 24), Palette::Green))
                                  .at(-26, 24)
                                  .angle(14)
                                  .hidden();
    const Node cash = Style::amount(lines, "Cash Coins", "items/cash-coin", 52).hidden();
    complete.cashCoinGroup = cash;
    complete.cashCoinLabel = Style::labelOf(cash);

    const Node booster =
        Style::card(strip, "Booster", {150, 64}).anchor(Anchor::BottomRight).pivot(Anchor::Left).hidden();
    Style::icon(booster, "Icon", "items/booster", 48).anchor(Anchor::Left).at(32, 2);
    complete.boosterFrameTr = booster;
    complete.remainingAmountLabel = booster.label("Amount", "", Type::sized(Type::Number, 24)).stretch(58, 0, 20, 4);
}

Node techtreeButton(Node group, LevelCompletionDialog& complete) {
    return Style::button(group, "Tech Tree", {"Btn_Hud_Techtree", "icons/tree", Face::Blue, {240, 76}},
                         {complete, &LevelCompletionDialog::openTechtree});
}

void addButtons(Node frame, LevelCompletionDialog& complete) {
    const Node withAd = frame.row("With Video", 20).at(0, -140).hidden();
    techtreeButton(withAd, complete);
    Style::videoButton(withAd, "More Stardust", "Btn_MoreStardust",
                       {complete, &LevelCompletionDialog::onClickRewardAdsButton}, {240, 76});
    const Node withoutAd = frame.child("Without Video").at(0, -140).hidden();
    techtreeButton(withoutAd, complete);
    complete.withAdGroup = withAd;
    complete.withoutAdGroup = withoutAd;

    Style::iconButton(frame, "Home", "icons/home", Style::sends(GameEvents::BackToHome), Face::Blue, 96)
        .at(-206, ButtonRow);
    Style::ButtonLook look{"Btn_NextLevel", "icons/play", Face::Green, {390, 100}};
    const Node next = Style::buttonFace(frame, "Next Face", look).at(62, ButtonRow);
    look.face = Face::Grey;
    complete.normalContinueButton = next;
    complete.greyContinueButton = Style::buttonFace(frame, "Next Off", look).at(62, ButtonRow).hidden();
    complete.continueButtonTouchRegion =
        Style::touchRegion(next, "Next", {complete, &LevelCompletionDialog::OnClickNextButton});
}

/// A level that pays nothing more, as most of the challenge's do, leaves the rows between the score and the buttons
/// empty: the dialog is then shorter by most of their height.
void closeEmptyBand(Node frame) {
    constexpr float EmptyBandHeight = 200;
    auto& band = frame.add<CollapseEmptyBand>();
    band.frame = frame;
    band.bandHeight = EmptyBandHeight;
    const auto refs = [&frame](std::initializer_list<std::string_view> names) {
        std::vector<Ref<Object>> found;
        for (const std::string_view name : names)
            found.emplace_back(frame.find(name));
        return found;
    };
    band.above = refs({"Star 1", "Star 2", "Star 3", "Result"});
    band.bandItems = refs({"Earnings", "Friends", "Reminder", "With Video", "Without Video"});
    band.below = refs({"Home", "Next Face", "Next Off", "Stars Running"});
}

void addCompleteDialog(Node canvas, GameSceneUIHub& hub, CompletionSequence& sequence) {
    const auto dialog = Style::dialog(canvas, "Complete Dialog", {}, {600, 760});
    dialog.toggle.insidePosition = {0, -60};
    spareTopBar(dialog);
    showsLevel(dialog.title, "UI_Hud_LevelComplete", hub);
    auto& complete = dialog.root.add<LevelCompletionDialog>();
    complete.dialogToggle = dialog.toggle;
    complete.nextCommand = {GameEvents::Next};
    dialog.toggle.OnOpenComplete.add(complete, &LevelCompletionDialog::OnOpenCompleted);

    addScore(dialog.frame, hub);
    addStar(dialog.frame, {-160, 228}, 128, 12, sequence);
    addStar(dialog.frame, {0, 246}, 160, 0, sequence);
    addStar(dialog.frame, {160, 228}, 128, -12, sequence);
    addEarnings(dialog.frame, complete);
    dialog.frame.child("Friends").size(ContentWidth, 116).at(0, -142);
    const Node reminder = dialog.frame.label("Reminder", "", Type::coloured(Type::Caption, Palette::Cyan))
                              .size(ContentWidth, 30)
                              .at(0, -220);
    hub.remindDisplay = dialog.frame.add<QMRemindDisplay>();
    hub.remindDisplay->remindText = reminder;
    addButtons(dialog.frame, complete);

    sequence.blockNextObj =
        dialog.frame.child("Stars Running").size(ContentWidth, 120).at(0, ButtonRow).blocking().hidden();
    closeEmptyBand(dialog.frame);
    sequence.levelCompleteUI = complete;
    sequence.completionDlgFrame = dialog.frame;
    hub.levelCompleteUI = complete;
    hub.completeDlgToggle = dialog.toggle;
}

void addFollowUps(Node canvas, CompletionSequence& sequence) {
    sequence.starChestTutorialToggle =
        notice(canvas, "Star Chest Tutorial", "UI_Title_StarChest", "items/chest", "UI_Tutorial_StarChest").toggle;
    sequence.bossDefeatedDlgToggle = notice(canvas, "Boss Defeated Dialog", "UI_Title_BossDefeated", "hud/trophy",
                                            "UI_BossDefeated_Text", "Btn_Great")
                                         .toggle;

    // However the offer is dismissed, the chest opens: the level-complete dialog only comes back after it.
    const Action dismiss{sequence, [&sequence] { sequence.getChestDlgToggle->closeImmediately(); }};
    sequence.getChestDlgToggle = notice(canvas, "Star Chest Dialog", "UI_Title_StarChest", "items/chest",
                                        "UI_StarChest_Text", "Btn_OpenChest", dismiss)
                                     .toggle;
    sequence.getChestDlgToggle->PrecloseTasks.add(sequence, &CompletionSequence::CheckAndCloseNativeAds);
    sequence.onCompletion.add(sequence, &CompletionSequence::CheckAndReopenNativeAds);
    sequence.getChestDlgToggle->PrecloseTasks.add(sequence, &CompletionSequence::showGift);
}

} // namespace

void addLevelCompletion(Node canvas, GameSceneUIHub& hub) {
    CompletionSequence& sequence = buildPresenter(canvas, "Level Presenter");
    sequence.rewardBundle = &Rewards::bundle("star-chest");
    sequence.firstBoxBundle = &Rewards::bundle("first-star-chest");
    sequence.firstBoxSets = {Rewards::set("first-chest-early"), Rewards::set("first-chest-late")};
    sequence.coinEffectEndEvent = {GameEvents::RewardCoinEffectEnded};
    addCompleteDialog(canvas, hub, sequence);
    addFollowUps(canvas, sequence);
    hub.completionSequence = sequence;
    hub.rewardSequenceIndicator = sequence.runningIndicator;
}

} // namespace Tarvend::Quellmoor::Scenes
