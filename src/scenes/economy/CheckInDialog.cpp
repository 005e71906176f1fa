/*
 * Builds the seven-day check-in calendar with the reward logic behind it, and a separate strip of
 * seven gifts, by making nodes and storing them in the fields of components. In addCheckIn the
 * reward bundles are listed first, since each day's cell reads its contents from that list; then
 * the calendar and the reward component are linked both ways. The cells append to parallel lists
 * in the calendar, so one index means the same day in each of them. The map's gift button gets its
 * badge and countdown here and must therefore exist before the call.
 */
#include "core/ItemType.h"
#include "core/QuellmoorGame.h"
#include "economy/currency/CurrencyEffects.h"
#include "economy/daily/CheckInRewards.h"
#include "economy/daily/DailyGift.h"
#include "economy/rewards/Rewards.h"
#include "scenes/economy/EconomyParts.h"
#include "scenes/hud/HudViews.h"
#include "services/analytics/AnalyticsSenders.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

constexpr int CycleDays = 7;
// Three to a row splits the seven days into rows of three, three and one. The column sum in addDay
// relies on an odd count, centred on the middle column.
constexpr int DaysInRow = 3;
constexpr Vec2 DaySize{176, 176};
constexpr float DaySpacing = 12;
constexpr int CheckInTimerSlot = 12;

/// What the day's chest holds, but for the cash coins that take its last set.
void addContents(Node box, const RewardBundle& chest) {
    const Node row = box.row("Rewards", 34).at(0, -18);
    // Written as `set + 1 < size` because the size is unsigned: `size - 1` would wrap round for an
    // empty chest. A chest with a single set shows nothing here.
    for (std::size_t set = 0; set + 1 < chest.rewardSet.size(); ++set) {
        // Just the first entry of a pool is shown, so a pool must not be empty. Its handler must
        // be an ItemRewardHandler, as the cast to a reference throws for another kind.
        const RewardSet::SetItem& reward = chest.rewardSet[set]->pool.front();
        const int amount = dynamic_cast<const ItemRewardHandler&>(*reward.handler).min;
        const Node slot = row.child("Reward").size(84, 110);
        slot.image("Icon", reward.item->shopIcon).size(80).at(0, 14);
        slot.label("Amount", fmt::format("x{}", amount), Type::sized(Type::Number, 26)).at(0, -42);
    }
}

/// The last day has a row of its own.
void addDay(Node frame, CheckInRewardDialog& calendar, int day, const RewardBundle& chest) {
    // The pitch is 176 + 12 = 188. Three cells less the trailing gap make 3 * 188 - 12 = 552, the
    // width of the last day's cell.
    const Vec2 pitch = DaySize + DaySpacing;
    const bool isLast = day == CycleDays - 1;
    const Vec2 size{isLast ? DaysInRow * pitch.x - DaySpacing : DaySize.x, DaySize.y};
    // Columns run from -1 to 1 and rows go downwards. Index 4 gives cell (0, -1), placed at (0,
    // 96). Index 6 would fall in the left column, so its x is set to 0, which puts it at (0, -92).
    const Vec2 cell(isLast ? 0 : day % DaysInRow - 1, -(day / DaysInRow));
    const Node box = frame.child(fmt::format("Day {}", day + 1)).size(size).at(cell * pitch + Vec2(0, 284));

    calendar.unclaimedBGObjects.push_back(Style::card(box, "Unclaimed", size));
    calendar.highlightCircleObjects.push_back(Style::rays(box, "Rays", 170, Palette::Gold.withAlpha(0.6f)).at(0, -4));
    addContents(box, chest);
    // Made after the contents so that the dark veil lies over them, while the day's name and the
    // frame for today are added later and stay clear of it.
    const Node claimed = Style::roundedBox(box, "Claimed", size, Palette::Night.withAlpha(0.7f), 20);
    Style::icon(claimed, "Check", "icons/check", 76).at(0, -12).tint(Palette::Green);
    calendar.claimedBGObjects.push_back(claimed);
    calendar.dayLabels.push_back(box.label("Name", "", Type::sized(Type::Heading, 24)).anchor(Anchor::Top).at(0, -24));
    calendar.highlightFrameObjects.push_back(box.image("Today", Sprite("ui/frame")).stretch(-3).tint(Palette::Gold));
}

void addClaimControls(Node frame, CheckInRewardDialog& calendar, CheckInRewards& rewards) {
    // The cash coins that addContents leaves out of a day's cell are shown on this one line for
    // the whole calendar.
    const Node cash = Style::amount(frame, "Cash Line", "items/cash-coin", 46).at(0, -236);
    calendar.CashReward = cash;
    calendar.CashCoinText = Style::labelOf(cash);

    constexpr Vec2 Size{340, 96};
    const Node video =
        atFoot(Style::buttonFace(frame, "Video", {"Btn_CheckIn", "icons/video", Style::Face::Gold, Size}));
    calendar.RewardButton = video;
    calendar.adTouchRegion = Style::touchRegion(video, "Watch", {rewards, &CheckInRewards::showRewardAd});
    // Same size and place as the video button, so it covers that button exactly while it is shown.
    const Node mask = atFoot(Style::buttonFace(frame, "Status", {.face = Style::Face::Grey, .size = Size}));
    calendar.LoadingMask = mask;
    calendar.MaskText = Style::labelOf(mask);

    // Days are earned by video, so the free claim and its timer stay out of sight.
    const Node free = atFoot(Style::buttonFace(frame, "Free Claim", {.key = "Btn_Claim", .size = Size})).hidden();
    calendar.buttonLabelObj = Style::labelOf(free);
    calendar.openTouchRegion =
        Style::touchRegion(free, "Collect", {calendar, &CheckInRewardDialog::collectTodayReward});
    calendar.timerLabelObj = free.label("Timer", "", Type::Number).hidden();
}

void addHighlight(Node button, CheckInRewards& rewards) {
    const Node dot = Style::badge(button, "Due", "!").size(32).at(-16, -16).hidden();
    rewards.highlightObj = dot;
    rewards.highlightAnimator = dot.add<Animator>();
    rewards.highlightAnimator->initialClip = "Highlight_Loop";
    // The badge swells to 1.3 within 0.2 seconds, is back at its own size by 0.5, and rests until
    // the clip starts again at 1.2.
    rewards.highlightAnimator->addClip("Highlight_Loop", 1.2f).scale(dot, {{0, 1}, {0.2f, 1.3f}, {0.5f, 1}}).loop();
}

/// The time until the next check-in, on the map's button. It runs on `host`, which stays active during levels.
void addCountdown(Node host, Node button, CheckInRewards& rewards) {
    auto& timer = host.add<DailyGiftTimer>();
    timer.timerIdx = CheckInTimerSlot;
    const Node tag = Style::pill(button, "Next Check In", {96, 26}).anchor(Anchor::Top).at(0, -6).hidden();
    timer.toggleObj = tag;
    timer.timerLabel = tag.label("Time", "", Type::sized(Type::Number, 17)).stretch(6, 0, 6, 0);
    rewards.onClaimed.add(timer, &DailyGiftTimer::setDailyTimer);
}

} // namespace

void addCheckIn(Node canvas, QuellmoorGame& app, RewardCoinEffect& coinEffect) {
    const Node host = canvas.group("Check-In Rewards");
    auto& rewards = host.add<CheckInRewards>();
    // The bundle names count from 1 but the list from 0, so "check-in-1" is rewardList[0].
    for (int day = 1; day <= CycleDays; ++day)
        rewards.rewardList.push_back(&Rewards::bundle(fmt::format("check-in-{}", day)));
    rewards.extraRewardList = {&Rewards::bundle("check-in-extra")};
    rewards.rewardSequence = buildPresenter(host, "Check-In Presenter");
    rewards.coinRewardEffect = coinEffect;
    rewards.rewardBasedClosedEvent = {ServiceEvents::RewardedVideoClosed};
    rewards.rewardBasedCompletedEvent = {ServiceEvents::RewardedVideoCompleted};
    addHighlight(*app.dailyGiftBtnObj, rewards);
    addCountdown(host, *app.dailyGiftBtnObj, rewards);

    const auto dialog = Style::dialog(canvas, "Check-In Dialog", "UI_Title_CheckIn", {640, 880});
    auto& calendar = dialog.root.add<CheckInRewardDialog>();
    dialog.toggle.OnOpenComplete.add(dialog.root.add<SendCheckInInfoAnalytics>(), &SendCheckInInfoAnalytics::send);
    calendar.rewardControl = rewards;
    rewards.rewardDlg = calendar;
    rewards.checkInRewardDlgToggle = dialog.toggle;
    Style::closeCross(dialog);
    // Needs the filled rewardList: each cell takes the bundle at its own index.
    for (int day = 0; day < CycleDays; ++day)
        addDay(dialog.frame, calendar, day, *rewards.rewardList[day]);
    addClaimControls(dialog.frame, calendar, rewards);

    app.checkInRewards = rewards;
    app.checkInDlg = calendar;
    app.checkInDlgToggle = dialog.toggle;
}

void addDailyGift(Node canvas) {
    const auto dialog = Style::dialog(canvas, "Daily Gift Dialog", "UI_Title_CheckIn", {660, 260});
    auto& strip = dialog.root.add<DailyGiftDialog>();
    strip.dialogToggle = dialog.toggle;
    strip.claimedSprite = Sprite("items/gift-open");
    strip.currentSprite = Sprite("items/gift");
    strip.pendingSprite = Sprite("icons/lock");
    Style::closeCross(dialog);

    const Node days = dialog.frame.row("Days", 10).at(0, -16);
    for (int day = 0; day < CycleDays; ++day) {
        const Node button = days.image(fmt::format("Gift {}", day + 1), strip.pendingSprite).size(76);
        // `day` is captured by value so that each button keeps its own index, from 0 to 6. The
        // strip is captured by reference and sits on the root of the dialog that holds the
        // buttons.
        button.add<Button>().onClick.add(strip, [&strip, day] { strip.onDailyGift(day); });
        strip.buttonImages.push_back(button);
    }
}

} // namespace Tarvend::Quellmoor::Scenes
