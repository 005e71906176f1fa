/*
 * Tests the building blocks of the UI one at a time on an otherwise bare canvas: masks, switches,
 * sliding views, press effects and layout helpers. A test wires a component's fields while its
 * object is being built, lets frames or seconds pass, and compares positions, sizes and colours
 * with exact values. Callbacks append words to a shared string, which shows their order and
 * number. Many expected numbers derive from the 400 by 200 root that make() gives to a component,
 * or from the canvas centre at (360, 640).
 */
#include "scenes/hud/HudViews.h"
#include "support/Fixtures.h"
#include "ui/kit/DetectTouchEvents.h"
#include "ui/kit/ProcessingMask.h"
#include "ui/kit/SlidingViews.h"
#include "ui/kit/TabView.h"
#include "ui/kit/effects/IdleEffects.h"
#include "ui/kit/effects/PressEffects.h"
#include "ui/kit/layout/AdjustForIPhoneX.h"
#include "ui/kit/layout/Anchors.h"
#include "ui/kit/layout/SizeAdjusters.h"

namespace Tarvend::Quellmoor {

namespace {

class Kit : public EngineTest {
protected:
    /// Builds one component with whatever it needs below it, and brings it to life.
    template <class T, class Wire>
    T& make(Wire wire) {
        // The component is added before wire runs, so wire can fill its fields while the object is
        // still being built.
        return spawnOnCanvas([&](Node root) { wire(root.size(400, 200), root.add<T>()); }).template get<T>();
    }

    FadingMask& makeMask() {
        Ref<FadingMask> mask;
        spawnOnCanvas([&](Node root) { mask = Scenes::buildFadingMask(root.stretch()); });
        return *mask;
    }

    Action note(std::string word) {
        // The word is copied into the action, so a temporary string may be passed, while the
        // fixture is only referred to and has to outlive the action.
        return Action::unowned([this, word] { notes += word; });
    }

    std::string notes;
};

TEST_F(Kit, TheMaskCoversAndBlocksWhileTheGameIsPaused) {
    FadingMask& mask = makeMask();
    Time::setScale(0);
    mask.cutOut(0.3f, note("covered"), false);
    step();
    // One frame is enough for the mask to catch touches, long before it covers the screen and
    // reports it at 0.3 s.
    EXPECT_EQ(objectUnderPointer({360, 640}), &mask.object());
    EXPECT_EQ(notes, "");
    wait(0.35f);
    EXPECT_EQ(notes, "covered");
    EXPECT_EQ(mask.mask->color, mask.outColor);
    EXPECT_FALSE(mask.cutOutBGTr->active());

    // So short a fade finishes inside the call: the note is there and the object inactive without
    // a further frame.
    mask.fadeIn(0.005f, note(" at once"), true);
    EXPECT_EQ(notes, "covered at once");
    EXPECT_FALSE(mask.object().active());
}

TEST_F(Kit, TheMaskHasOnePendingHandlerWhichMayBeginTheNextTransition) {
    FadingMask& mask = makeMask();
    mask.cutOut(0.1f, note("replaced"), false);
    // This handler replaces the one of the cut-out. The fade's own 0.5 s can't be over when the
    // test looks after 0.3 s, so the handler has to run at the end of the 0.1 s cut. The chained
    // cut then ends at about 0.2 s.
    mask.fadeOut(0.5f, {mask, [&] { mask.cutIn(0.1f, note("chained"), true); }}, false);
    wait(0.3f);
    EXPECT_EQ(notes, "chained");
}

TEST_F(Kit, TheMasksPlainFadesFollowGameTimeAndItsPlainCutsDoNot) {
    FadingMask& mask = makeMask();
    mask.OnFadeOutComplete.add(note("out "));
    mask.OnFadeInComplete.add(note("in "));
    Time::setScale(0);
    // With the time scale at 0 this fade stands still while the cut below completes, so "in "
    // comes first. "out " follows only when game time runs again.
    mask.fadeOut(0.1f);
    mask.cutIn(0.1f, false);
    wait(0.3f);
    EXPECT_EQ(notes, "in ");
    Time::setScale(1);
    wait(0.3f);
    mask.fadeIn(0.1f, true);
    wait(0.3f);
    EXPECT_EQ(notes, "in out in ");
    EXPECT_FALSE(mask.object().active());
}

TEST_F(Kit, AnActionPutOffRunsOnceAndWaitsForItsEntry) {
    auto& later = make<DoStuffAfterClosing>([&](Node, auto& it) { it.actionList = {{1, note("one")}}; });
    // No entry has the number 2 yet, so the first check runs nothing but keeps the flag. The
    // second finds the new entry and uses the flag up, and the third has nothing left to do.
    later.setFlag(2);
    later.check();
    later.actionList.push_back({2, note("two")});
    later.check();
    later.check();
    EXPECT_EQ(notes, "two");
}

TEST_F(Kit, ASwitchChangesAtOnceAndItsKnobFollows) {
    auto& control = spawnOnCanvas([](Node root) { Scenes::Style::toggleSwitch(root, "Switch", {}); })
                        .find("Switch")
                        .get<ToggleControl>();
    // The switch is already off, so no movement of the knob may start.
    control.toggleTo(false);
    EXPECT_FALSE(isTweening(*control.sliderTr));
    control.toggleTo(true);
    EXPECT_TRUE(control.IsOn && control.yesObj->active() && !control.offBgObj->active());
    // The state and the images have changed, but no frame has passed, so the knob is still at its
    // old place.
    EXPECT_EQ(control.sliderTr->anchoredPosition(), control.offAnchorPt);
    wait(0.2f);
    EXPECT_EQ(control.sliderTr->anchoredPosition(), control.onAnchorPt);
}

TEST_F(Kit, ViewsSlideByTheirHostsWidth) {
    auto& pair = make<ToggleLeftRightView>([&](Node root, auto& it) {
        it.hostTr = root;
        it.leftViewTr = root.group("Left");
        it.rightViewTr = root.group("Right");
        it.OnTransitionEnd.add(note("slid "));
    });
    auto& slots = make<MoveInOutView>([&](Node root, auto& it) {
        it.hostTr = root;
        it.viewTr = root.group("View");
        it.initialSlotIdx = 2;
        it.OnMoveEnd.add(note("moved "));
    });
    step();
    // Slots are one host width apart: slot 2 lies at 2 * 400 = 800, and slot -1 at -400.
    EXPECT_EQ(slots.viewTr->anchoredPosition().x, 800);
    // The second round asks for the state already reached, and must not report another end.
    for (int twice = 0; twice < 2; ++twice) {
        pair.toBallView();
        slots.moveToSlot(-1);
        wait(0.5f);
    }
    EXPECT_EQ(notes, "moved slid ");
    EXPECT_EQ(pair.leftViewTr->anchoredPosition().x, -400);
    EXPECT_EQ(pair.rightViewTr->anchoredPosition().x, 0);
    slots.detachToSlot(3);
    // The view returns to slot -1, where it was before it was detached, and does not stay at slot
    // 3.
    slots.reattchToSlot();
    EXPECT_EQ(slots.viewTr->anchoredPosition().x, -400);
}

TEST_F(Kit, PressEffectsReturnToRestEvenAfterADoublePress) {
    const Color red{1, 0, 0};
    const Node root = spawnOnCanvas([&](Node root) {
        const Node face = root.size(200).box("Face", red);
        face.add<PressReleaseScaleEffect>().targetTrList = {face};
        face.add<PressReleasePushEffect>().targetTrList = {face};
        root.add<PressReleaseColorEffect>().targetImage = root.box("Rim", red);
        root.add<PressReleaseFillEffect>().fillerTr = root.child("Filler").hidden();
    });
    const Node face = root.find("Face");
    const auto effects = root->getAllWithin<PressEffect>();
    // The second press comes while the first is in effect, so an effect that took its current look
    // for the resting one would never find its way back.
    for (int twice = 0; twice < 2; ++twice)
        std::ranges::for_each(effects, &PressEffect::onPressed);
    wait(0.2f);
    EXPECT_FLOAT_EQ(face->localScale().x, 0.95f);
    // The colour effect targets the rim, yet the face changes colour as well while pressed.
    EXPECT_NE(face.get<Image>().color, red);
    EXPECT_EQ(root.find("Filler")->localScale().x, 5);

    std::ranges::for_each(effects, &PressEffect::onReleased);
    wait(0.4f);
    EXPECT_EQ(face->localScale().x, 1);
    EXPECT_EQ(face->anchoredPosition().y, 15);
    EXPECT_EQ(face.get<Image>().color, red);
    EXPECT_EQ(root.find("Rim").get<Image>().color, red);
    EXPECT_FALSE(visible("Filler"));
}

TEST_F(Kit, OnlyASpringBackShorterThanItsLeastIsSkipped) {
    for (const auto& [time, springs] : {std::pair{0.004f, false}, {0.005f, true}}) {
        auto& effect = make<PressReleaseScaleEffect>([&](Node root, PressReleaseScaleEffect& scale) {
            scale.targetTrList = {root};
            scale.scaleUpTime = time;
        });
        effect.onPressed();
        effect.onReleased();
        // No frame passes between release and check. At 0.005 s the scale is still below 1 because
        // the spring has only begun, whereas at 0.004 s it is back at 1 at once.
        EXPECT_EQ(effect.object().localScale().x < 1.0f, springs) << time;
    }
}

TEST_F(Kit, AStripeSweepsPastItsButton) {
    Ref<Object> stripe;
    make<MoveHighlightStripes>([&](Node root, auto& it) {
        auto& effect = root.add<PushButtonHighlightEffect>();
        effect.effectTr = root;
        effect.stripeTr = stripe = root.child("Stripe").size(50).at(-30, 5);
        it.definedEffectGroups = {{"buttons", {effect}}};
    });
    // The stripe rests for at least 4.9 s and has finished its sweep by 5.6 s. It travels the
    // button's width of 400 plus 60, from -30 to 430.
    wait(4.9f);
    EXPECT_EQ(stripe->anchoredPosition(), Vec2(-30, 5));
    wait(0.7f);
    EXPECT_EQ(stripe->anchoredPosition(), Vec2(-30 + 400 + 60, 5));
}

TEST_F(Kit, DecorationGoesOnInAPauseButForTheSpinner) {
    auto& spinner = make<RotateObjects>([](Node root, auto& it) { it.targetTrs = {root}; });
    auto& blink = make<FakeBlinkEffects>([](Node root, auto& it) { it.targetList = {root}; });
    auto& text = make<LoadingText>([](Node root, auto& it) { it.loadingLabel = root.label("Text", "", {}); });
    auto& busy = make<ProcessingMask>([](Node root, auto& it) {
        it.interval = 0.2f;
        for (int i = 0; i < 3; ++i)
            it.dots.push_back(root.box("Dot", {}));
    });
    Time::setScale(0);
    wait(0.5f);
    EXPECT_EQ(spinner.object().localRotation().z, 0);
    EXPECT_THAT(blink.object().localScale().x, testing::AllOf(testing::Ge(0.1f), testing::Le(0.4f)));
    EXPECT_NEAR(text.loadingLabel->color.a, 0.5f, 0.05f);
    // After 0.5 s at 0.2 s a step, two steps are complete, so the light has moved from dot 0 to
    // dot 2.
    EXPECT_EQ(busy.dots[2]->color, busy.onColor);
    EXPECT_EQ(busy.dots[0]->color, busy.offColor);
    Time::setScale(1);
    wait(0.5f);
    // The spinner follows game time, so only the half second after the pause counts: 90 degrees,
    // with some tolerance for the frames.
    EXPECT_NEAR(spinner.object().localRotation().z, -90, 4);
}

TEST_F(Kit, ATopElementReturnsWhenTheBannerGoes) {
    auto& adjust = make<AdjustForIPhoneX>([](Node root, auto& it) { it.targetTr = root.at(10, 100); });
    step();
    // The banner's height is taken off 52, so 90 gives -38. A height of 0.005 counts as no banner,
    // or the exact comparison would see 51.995. Coming back to 52 shows that calls start from a
    // remembered place and don't add up.
    for (const auto& [banner, y] : {std::pair{90.0f, -38.0f}, {0.005f, 52.0f}, {0.0f, 52.0f}}) {
        adjust.checkAndAdjustTop({720, banner});
        EXPECT_EQ(adjust.targetTr->anchoredPosition(), Vec2(10, y));
    }
    AdjustForNotch::adjustSize(*adjust.targetTr, 40, 500);
    EXPECT_EQ(adjust.targetTr->size().y, 160);
    // The height shrinks by 40 and the centre drops by 20, from 52 to 32, so the bottom edge stays
    // at -48 and only the top comes down.
    EXPECT_EQ(adjust.targetTr->anchoredPosition().y, 32);
    AdjustForNotch::adjustPosition(*adjust.targetTr, 100, 50);
    // This is 50 - 100: the position is worked out from the base passed in, not from the current
    // 32.
    EXPECT_EQ(adjust.targetTr->anchoredPosition().y, -50);
}

TEST_F(Kit, AnchorsFollowTheBoardAsTheCameraSeesIt) {
    // Half the view is 64 units high and half the canvas 640, so one world unit is 10 canvas
    // units. The corner (-20, 30) thus lands at (360 - 200, 640 + 300) = (160, 940), and (20, -10)
    // at (560, 540).
    const Camera& camera = spawn([](Node root) { root.depth(-10).add<Camera>().orthographicSize = 64; }).get<Camera>();
    auto& frame = spawn([](Node root) {
                      auto& links = root.add<FrameTransformLinks>();
                      links.topCornerRef = root.child("Top").at(-20, 30);
                      links.bottomRightRef = root.child("Bottom").at(20, -10);
                  }).get<FrameTransformLinks>();
    auto& wind = make<WindZoneAreaAnchor>([&](Node root, auto& it) {
        it.areaAnchor = root.child("Area");
        it.topRefTr = root.child("Top");
        it.bottomRefTr = root.child("Bottom");
    });
    auto& bound = make<BoundToTarget>([&](Node root, auto& it) {
        it.tr = root;
        it.targetTr = frame.bottomRightRef;
    });
    auto& fit = make<FitLeftRightToGrid>([](Node root, auto& it) {
        it.targetFrame = root.child("Frame");
        it.leftCanvasAnchor = root.child("Left");
        it.rightCanvasAnchor = root.child("Right");
    });
    step();
    // Without links to the frame's corners the area is left with no size.
    EXPECT_EQ(wind.areaAnchor->size(), Vec2(0));
    wind.refLinks = frame;
    fit.adjust(camera, *frame.topCornerRef, *frame.bottomRightRef);
    step();
    EXPECT_LT(glm::distance(wind.areaAnchor->worldRect().min, Vec2(160, 540)), 0.01f);
    EXPECT_LT(glm::distance(wind.areaAnchor->worldRect().max, Vec2(560, 940)), 0.01f);
    EXPECT_LT(glm::distance(Vec2(bound.tr->position()), Vec2(560, 540)), 0.01f);
    // The corners are 40 world units apart, which makes 400 on the canvas.
    EXPECT_NEAR(fit.targetFrame->size().x, 400, 0.01f);
}

TEST_F(Kit, SizesAreMatchedOnceOrForGood) {
    auto& once = make<MatchSizeToDimension>([](Node root, auto& it) {
        it.tr = root;
        it.coeff = 0.5f;
    });
    auto& always = make<MatchRectTransform>([&](Node root, auto& it) {
        it.rectTr = root;
        it.targetTr = once.tr;
    });
    auto& list = make<AdjustShopListSize>([](Node root, auto& it) {
        it.containerTr = root;
        it.groupTr = root.child("Group");
        // The word template is needed here because the type of it depends on the generic lambda's
        // parameter.
        it.groupElement = it.groupTr->template add<LayoutElement>();
        it.adjustUponStart = true;
    });
    step();
    // The width was set to half the height, 200 * 0.5 = 100. It has to stay 100 when the height
    // changes to 50, while the follower copies the new size.
    once.tr->setHeight(50);
    step(2);
    EXPECT_EQ(always.rectTr->size(), Vec2(100, 50));
    EXPECT_EQ(list.groupTr->size().y, 300);
}

TEST_F(Kit, ABandThatShowsNothingIsTakenOutAndComesBackWithItsText) {
    Ref<Label> line;
    auto& band = make<CollapseEmptyBand>([&](Node root, auto& it) {
        it.frame = root;
        it.bandHeight = 60;
        it.above = {root.child("Score").at(0, 50)};
        it.below = {root.child("Buttons").at(0, -50)};
        const Node rows = root.child("Rows");
        line = rows.child("Line").label("Text", "", {});
        it.bandItems = {rows};
    });
    const auto expectLayout = [&](float height, float score, float buttons) {
        // Taking out the band of 60 reduces the height from 200 to 140 and moves the parts above
        // and below towards each other by half of it, 30 each.
        EXPECT_EQ(band.frame->size().y, height);
        EXPECT_EQ(band.above[0]->anchoredPosition().y, score);
        EXPECT_EQ(band.below[0]->anchoredPosition().y, buttons);
    };
    step();
    expectLayout(140, 20, -20);
    line->text = "x20";
    step();
    expectLayout(200, 50, -50);
    // The label keeps its text, but a line whose object is inactive shows nothing and has to
    // collapse the band all the same.
    line->object().parent()->setActive(false);
    step(2);
    expectLayout(140, 20, -20);
}

TEST_F(Kit, ADockGivesItsGuestBackAndAFollowerGoesAlong) {
    const Node guest = spawnOnCanvas([](Node root) { root.at(100, 50); });
    auto& follower = make<BoundToRectTransform>([&](Node root, auto& it) {
        it.tr = root;
        it.targetTr = guest;
    });
    auto& dock = make<TemporaryDock>([&](Node root, auto& it) {
        root.at(-20, 0).scale(0.5f);
        it.guest = guest;
    });
    step();
    // The guest has taken the dock's place, and the follower goes with it although it knows
    // nothing of the dock.
    EXPECT_EQ(follower.tr->anchoredPosition(), Vec2(-20, 0));
    // Deactivating the dock gives the guest its own place and scale back at once, without a frame
    // in between.
    dock.object().setActive(false);
    EXPECT_EQ(guest->anchoredPosition(), Vec2(100, 50));
    EXPECT_EQ(guest->localScale().x, 1);
}

TEST_F(Kit, ADockEnlargesTheTextsThatItsScaleMakesTooSmallAndGivesThemBack) {
    Ref<Label> caption, title;
    const Node guest = spawnOnCanvas([&](Node root) {
        caption = root.child("Caption")
                      .size(104, 30)
                      .at(0, -38)
                      .label("Text", "Red packet", {.size = 19})
                      .stretch(8, 0, 8, 0);
        title = root.label("Title", "Cash", {.size = 50}).size(200, 60);
    });
    const Node frame = *caption->object().parent();
    auto& dock = make<TemporaryDock>([&](Node root, auto& it) {
        root.scale(0.5f);
        it.guest = guest;
        it.smallestText = 22;
    });
    step();
    // The dock halves everything, so a text needs 22 / 0.5 = 44 to appear at the smallest size
    // allowed. The title appears at 50 * 0.5 = 25 and is left alone.
    EXPECT_EQ(caption->style.size, 44);
    // The frame gains as much height as the text gains size, 44 - 19 = 25. Its centre sinks by
    // half of that, from -38 to -50.5, so the top edge stays at -23.
    EXPECT_EQ(frame->size().y, 55);
    EXPECT_EQ(frame->anchoredPosition().y, -50.5f) << "it grows downwards only";
    EXPECT_GE(caption->object().size().x, caption->preferredSize().x) << "the text fits its frame";
    EXPECT_EQ(title->style.size, 50) << "it is large enough as it is";

    dock.object().setActive(false);
    EXPECT_EQ(caption->style.size, 19);
    EXPECT_EQ(frame->size(), Vec2(104, 30));
    EXPECT_EQ(frame->anchoredPosition(), Vec2(0, -38));
}

TEST_F(Kit, ATouchPassesOnlyThroughAnActiveHole) {
    make<DetectTouchEvents>([&](Node, auto& it) {
        it.onPointerDown.add(note("down "));
        it.onPointerUp.add(note("up "));
        it.onPointerClick.add(note("click"));
    });
    // The cover is spawned after the detector and lies over it, so a touch reaches the detector
    // only through the hole of 40 around the centre.
    const Node cover = spawnOnCanvas([](Node root) {
        root.stretch().blocking().add<UIInversedRaycastMask>()._maskTrList = {root.child("Hole").size(40)};
    });
    // This point is on the detector, which reaches from x = 160 to 560, but outside the hole from
    // 340 to 380, so the cover stops the tap.
    tapAt({420, 640});
    tapAt({360, 640});
    // An inactive hole lets nothing through, so the same tap as before adds no more words.
    cover.find("Hole").hidden();
    tapAt({360, 640});
    EXPECT_EQ(notes, "down up click");
}

TEST_F(Kit, TheHoldersOfLayoutSettingsMoveAndShowNothing) {
    const Node root = spawnOnCanvas([](Node root) {
        root.at(0, 40).add<LiftBottomForIPhoneX>().targetTr = root;
        auto& padding = root.add<ShowHideLayoutPaddingItem>();
        // The chained assignment gives the tab view and the padding holder the same single item.
        padding.itemList = root.add<TabView>().groupList = {root.child("Item")};
        padding.paddingItemObj = root.child("Padding").hidden();
    });
    root.get<ShowHideLayoutPaddingItem>().checkForPadding();
    // A whole second gives the components time to act, yet the root stays at 40 and the padding
    // stays hidden.
    wait(1);
    EXPECT_EQ(root->anchoredPosition().y, 40);
    EXPECT_FALSE(visible("Padding"));
}

} // namespace

} // namespace Tarvend::Quellmoor
