/*
 * Registers the script verbs that press, wait, look and check, each bound to the driver under the
 * name by which a script calls it. A verb takes its arguments from the script line in the order in
 * which they stand there and hands them to the driver's methods. A check that does not hold ends
 * in a `DriveFailure`, as does a clock verb without a whole number.
 */
#include "drive/Driver.h"

#include "engine/io/Clock.h"
#include "engine/io/Format.h"

namespace Tarvend::Quellmoor {
namespace {

using Arguments = Driver::Arguments;

/// A label may take a moment to count up to its value.
constexpr float TextPatience = 3.0f;

/// Scripts count from the top left corner, as a screenshot does.
Vec2 pointFrom(Arguments& arguments) {
    const float x = arguments.number();
    // The script's y runs down from the top and the driver's up from the bottom: 0 becomes
    // `Screen::Height`, and 100 becomes a point 100 below the top edge.
    return {x, Screen::Height - arguments.number()};
}

void drag(Driver& driver, Arguments& arguments) {
    // The start needs a statement of its own. As two arguments of one call, the points could be
    // read in either order, and the drag might run backwards.
    const Vec2 from = pointFrom(arguments);
    driver.drag(from, pointFrom(arguments));
}

void wheel(Driver& driver, Arguments& arguments) {
    const Vec2 point = pointFrom(arguments);
    driver.wheel(point, arguments.number());
}

void untilVisible(Driver& driver, Arguments& arguments) {
    const std::string path = arguments.path();
    driver.untilVisible(path, arguments.numberOr(Puppet::DefaultPatience));
}

void untilHidden(Driver& driver, Arguments& arguments) {
    const std::string path = arguments.path();
    driver.untilHidden(path, arguments.numberOr(Puppet::DefaultPatience));
}

void moveClock(Driver&, Arguments& arguments) {
    const std::string text = arguments.word();
    // The test for a plus gives 0 or 1, which is the number of characters to skip: "+90" is parsed
    // as "90", while "-90" is parsed whole.
    const auto seconds = parseNumber<int>(std::string_view(text).substr(text.starts_with('+')));
    if (!seconds)
        throw DriveFailure("the clock moves by whole seconds");
    Clock::advance(TimeSpan::ofSeconds(*seconds));
}

void expectText(Driver& driver, Arguments& arguments) {
    const std::string path = arguments.word();
    const std::string expected = arguments.rest();
    // Visibility comes first because `textOf` throws when nothing matches, which would end the
    // waiting at once. The text must equal the whole rest of the line, not just contain it.
    if (!driver.within(TextPatience, [&] { return driver.visible(path) && driver.textOf(path) == expected; }))
        throw DriveFailure(fmt::format("it reads \"{}\"", driver.textOf(path)));
}

void expectLog(Driver& driver, Arguments& arguments) {
    if (!driver.logged(arguments.rest()))
        throw DriveFailure("no such line was logged");
}

} // namespace

void addInputVerbs(Driver& driver) {
    // A lambda that captures nothing converts to the plain function pointer, so short verbs can be
    // written in place. `std::ref` binds the driver itself; without it `bind_front` would try to
    // store a copy.
    const auto add = [&driver](std::string name, void (*verb)(Driver&, Arguments&)) {
        driver.addVerb(std::move(name), std::bind_front(verb, std::ref(driver)));
    };
    add("tap", [](Driver& driver, Arguments& arguments) { driver.tap(arguments.rest()); });
    add("drag", drag);
    add("wheel", wheel);
    add("key", [](Driver& driver, Arguments& arguments) { driver.key(arguments.word()); });
    add("type", [](Driver& driver, Arguments& arguments) { driver.type(arguments.rest()); });
    add("wait", [](Driver& driver, Arguments& arguments) { driver.wait(arguments.number()); });
    add("until visible", untilVisible);
    add("until hidden", untilHidden);
    add("clock", moveClock);
    add("relaunch", [](Driver& driver, Arguments&) { driver.relaunch(); });
    add("reinstall", [](Driver& driver, Arguments&) { driver.reinstall(); });
    add("expect text", expectText);
    add("expect log", expectLog);
    add("tree", [](Driver& driver, Arguments&) { fmt::print("{}", driver.tree()); });
    add("screenshot", [](Driver& driver, Arguments& arguments) { driver.screenshot(arguments.rest()); });
}

} // namespace Tarvend::Quellmoor
