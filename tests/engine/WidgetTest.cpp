/*
 * Drives the widgets with simulated input and looks at what they report or draw. The fixture puts
 * buttons at the middle of canvases and logs clicks by name, so the order and the absence of
 * clicks can both be checked. Input is queued and takes effect as frames are stepped. The layout
 * tests need no engine and run on plain strings, while the drawing tests capture a frame and read
 * single pixels.
 */
#include "engine/io/Utf8.h"
#include "engine/render/TextLayout.h"
#include "support/Fixtures.h"

namespace Tarvend::Quellmoor {
namespace {

using testing::ElementsAre;

class WidgetTest : public EngineTest {
protected:
    // The listener copies the name, since the parameter is gone by the time a click arrives.
    Node button(Node parent, std::string name) {
        const Node node = parent.child(name).size(200, 100);
        node.add<Button>().onClick.add(node, [this, name] { clicks.push_back(name); });
        return node;
    }

    Node canvas(int order) { return Node(SceneLoader::active().root()).canvas("Canvas", order); }

    // Screen point where the buttons of these canvases lie, so that canvases of different order
    // compete for one press.
    static constexpr Vec2 Middle{360, 640};
    std::vector<std::string> clicks;
};

TEST_F(WidgetTest, APressAndItsReleaseNeverShareAFrame) {
    // Both signals are queued before a frame runs. The release has to wait for the second step, or
    // game code polling once a frame would miss the tap.
    Input::send({Input::Signal::Kind::Press, Middle});
    Input::send({Input::Signal::Kind::Release, Middle});
    step();
    EXPECT_TRUE(Input::pointer().pressed && Input::pointer().held && !Input::pointer().released);
    step();
    EXPECT_TRUE(Input::pointer().released && !Input::pointer().held);
}

TEST_F(WidgetTest, TheTopmostCanvasTakesThePressUnlessItsGroupSaysOtherwise) {
    auto& group = button(canvas(2), "top").add<CanvasGroup>();
    button(canvas(1), "below");
    tap("top");
    EXPECT_THROW(tap("below"), DriveFailure);

    // A group that is not interactable still swallows the tap, so this one clicks nothing. Once it
    // stops blocking the pointer, the next tap falls through to "below".
    group.interactable = false;
    tapAt(Middle);
    group.blocksPointer = false;
    tapAt(Middle);
    // The press lands on "below" but the release is elsewhere, which must not count as a click.
    drag(Middle, {10, 10});
    EXPECT_THAT(clicks, ElementsAre("top", "below"));
}

TEST_F(WidgetTest, AnExclusiveCanvasHoldsTimeAndAllOtherInput) {
    button(canvas(5), "game");
    // The exclusive canvas has the lower order, 1 against 5, so it is the flag and not the drawing
    // order that shuts the rest out.
    canvas(1).get<Canvas>().exclusive = true;
    press(Middle);
    EXPECT_FALSE(Input::pointer().pressed);
    release(Middle);
    key("Escape");
    EXPECT_FALSE(Input::backPressed());
    EXPECT_EQ(Time::scaled(), 0.0f);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(WidgetTest, AListScrollsInsteadOfClickingGlidesOnAndStopsAtItsEnds) {
    const Node view = canvas(0).child("View").size(400, 400).clipped();
    const Node content = view.column("Content", 0).dock(Anchor::Top);
    // Thirty rows of 100 make a content 3000 high behind a view of 400, leaving 2600 to scroll.
    for (int row = 0; row < 30; ++row)
        button(content, fmt::format("row {}", row));
    auto& scroll = view.add<ScrollView>();
    scroll.content = content;
    step();
    EXPECT_EQ(scroll.normalizedPosition().y, 1.0f);
    // The view is 400 high around y 640 and so spans 440 to 840. A row at y 400 is clipped away
    // and must not catch the pointer either.
    EXPECT_EQ(objectUnderPointer({360, 400}), nullptr);

    drag(Middle, Middle + Vec2(0, 150));
    const float releasedAt = content->anchoredPosition().y;
    wait(2.0f);
    // The content has to travel over 100 further after the release, which only its remaining speed
    // can bring about.
    EXPECT_GT(content->anchoredPosition().y, releasedAt + 100);

    wheel(Middle, -100);
    wait(1.0f);
    EXPECT_NEAR(scroll.normalizedPosition().y, 0.0f, 1e-4f);
    tap("row 29");
    // The drag began on a row as well, yet that row is not in the list, because scrolling took the
    // press away from it.
    EXPECT_THAT(clicks, ElementsAre("row 29"));
}

TEST_F(WidgetTest, AFocusedFieldKeepsTheKeysFromTheGame) {
    auto& field = canvas(0).child("Field").size(300, 60).add<TextInput>();
    field.characterLimit = 3;
    key("J");
    EXPECT_FALSE(Input::keyPressed('J'));
    Input::setDebugKeys(true);
    key("J");
    EXPECT_TRUE(Input::keyPressed('J'));

    tap("Field");
    key("T");
    EXPECT_FALSE(Input::keyPressed('T'));
    // The line break is dropped and takes up none of the limit of 3. That leaves "a弹球", the 王 no
    // longer fits, and Backspace then removes 球. The limit counts characters, not bytes.
    type("a\n弹球王");
    key("Backspace");
    // Escape is used up by leaving the field, so the game must not see it as a back press.
    key("Escape");
    EXPECT_EQ(field.text(), "a弹");
    EXPECT_FALSE(Input::backPressed() || TextInput::focused());
}

TEST(TextLayoutTest, BreaksLinesWhereAReaderWould) {
    const auto linesOf = [](std::string text, float width) {
        return TextLayout(std::move(text), {.size = 10, .wrap = true, .shrinkToFit = false}, {width, 0}).lines;
    };
    // Three characters of size 10 fill the width of 30. The comma may not begin a line, so 三 moves
    // down along with it.
    EXPECT_THAT(linesOf("一二三，四五", 30), ElementsAre(U"一二", U"三，四", U"五"));
    // The opening bracket would still fit on the first line but may not end one.
    EXPECT_THAT(linesOf("一二（三）", 30), ElementsAre(U"一二", U"（三）"));
    EXPECT_THAT(linesOf("break words", 45), ElementsAre(U"break", U"words"));
    // A width of 0 sets no limit. The carriage return and line feed make one break, the colour
    // tags vanish, and the <b> that is not closed stays as text.
    EXPECT_THAT(linesOf("<color=#FF0000>一\r\n二</color><b>", 0), ElementsAre(U"一", U"二<b>"));
}

TEST(TextLayoutTest, ShrinksUntilItFits) {
    const TextLayout layout("一二三四五六", {.size = 20}, {60, 30});
    EXPECT_LE(layout.extent.x, 60.1f);
    // The lower bound catches a layout that shrinks much further than the box demands.
    EXPECT_GT(layout.extent.x, 55.0f);
}

TEST(TextLayoutTest, ShrinksNoFurtherThanItsSmallestSizeAndThenEndsInAnEllipsis) {
    const TextStyle style{.size = 20, .smallestSize = 16, .ellipsis = true};
    // Five characters of 20 fill the 100 exactly and keep the full size. Six would need 120, but
    // at size 16 they take 96 and fit without a cut.
    for (const auto& [text, size] : {std::pair{"一二三四五", 20.0f}, {"一二三四五六", 16.0f}}) {
        const TextLayout whole(text, style, {100, 30});
        EXPECT_GE(whole.size, size) << text;
        EXPECT_EQ(Utf8::encode(whole.lines.at(0)), text);
    }
    // Ten characters need 160 even at the smallest size, so the text is cut there.
    const TextLayout cut("一二三四五六七八九十", style, {100, 30});
    EXPECT_EQ(cut.size, 16.0f);
    EXPECT_LE(cut.extent.x, 100.1f);
    ASSERT_EQ(cut.lines.size(), 1u);
    EXPECT_THAT(Utf8::encode(cut.lines[0]), testing::StartsWith("一二三"));
    EXPECT_THAT(Utf8::encode(cut.lines[0]), testing::EndsWith("…"));
}

TEST_F(WidgetTest, DrawsInOrderWithBlendingFillsAndMasks) {
    const auto block = [](Node parent, Color color, Vec2 at) { return parent.box("Box", color).size(100).at(at); };
    const Node root = SceneLoader::active().root();
    // Half the view height is 640 units, which makes one world unit one pixel of the 1280 high
    // screen.
    root.child("Camera").depth(-10).add<Camera>().orthographicSize = 640;
    // Blue spans x from -50 to 50 and green from 0 to 100. Blue is created first, so it wins the
    // overlap at x 25 only through its sorting order.
    block(root, Color::hex(0x0000FF), {0, 0}).sorted(1);
    block(root, Color::hex(0x00FF00), {50, 0});
    canvas(-1).box("Backdrop", Color::hex(0x400000)).stretch();
    const Node front = canvas(0);
    // Added to the backdrop, 0x004000 and 0x400000 give 0x404000. Ordinary blending would leave
    // plain 0x004000.
    block(front, Color::hex(0x004000), {0, 200}).additive();
    // Half filled, the block keeps its left side: x -10 is white and x 10 shows the backdrop.
    block(front, Color::white(), {0, 400}).get<Image>().fillAmount = 0.5f;
    // The mask reaches 20 to either side, so the block of 100 shows at x 10 and is cut off at x
    // 30.
    block(front.child("Mask").size(40).at(0, -200).clipped(), Color::white(), {0, 0});

    const Bitmap screen = capture();
    const auto colorAt = [&](int x, int y) {
        // World y points up while bitmap rows run down, hence the subtraction.
        const Bitmap::Pixel pixel = screen.at(360 + x, 640 - y);
        return pixel.r << 16 | pixel.g << 8 | pixel.b;
    };
    EXPECT_EQ(colorAt(25, 0), 0x0000FF);
    EXPECT_EQ(colorAt(75, 0), 0x00FF00);
    EXPECT_EQ(colorAt(0, 200), 0x404000);
    EXPECT_EQ(colorAt(-10, 400), 0xFFFFFF);
    EXPECT_EQ(colorAt(10, 400), 0x400000);
    EXPECT_EQ(colorAt(10, -200), 0xFFFFFF);
    EXPECT_EQ(colorAt(30, -200), 0x400000);

    const auto decoded = Bitmap::decode(screen.encodePng());
    EXPECT_TRUE(decoded && decoded->pixels == screen.pixels);
}

TEST_F(WidgetTest, ALineIsAStripOfItsWidthThroughItsPoints) {
    const Node root = SceneLoader::active().root();
    root.child("Camera").depth(-10).add<Camera>().orthographicSize = 640;
    auto& line = root.child("Line").add<Line>();
    line.color = Color::hex(0xFF00FF);
    line.points = {{-200, -100, 0}, {0, -100, 0}, {0, 100, 0}};
    line.width = 20;

    const Bitmap screen = capture();
    const auto lit = [&](int x, int y) { return screen.at(360 + x, 640 - y).r > 128; };
    // Half the width is 10, so points 9 off the axis are lit and points 12 off are not. The ends
    // are cut flat: 10 before the first point and 12 past the last one stay dark.
    for (const auto& [x, y] : {std::pair(-190, -100), std::pair(-100, -91), std::pair(0, 0), std::pair(-9, 90)})
        EXPECT_TRUE(lit(x, y)) << x << ", " << y;
    for (const auto& [x, y] : {std::pair(-210, -100), std::pair(-100, -112), std::pair(12, 0), std::pair(0, 112)})
        EXPECT_FALSE(lit(x, y)) << x << ", " << y;
}

} // namespace
} // namespace Tarvend::Quellmoor
