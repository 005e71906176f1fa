#include "drive/Driver.h"

#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Settings.h"

namespace Tarvend::Quellmoor {
namespace {

using Arguments = Driver::Arguments;

constexpr int MapSceneIndex = 2;

/// FIELD may reach into a list: `itemAmounts[0]`. The value is read from the file, not from memory.
void expectSave(Arguments& arguments) {
    std::string pointer = '/' + arguments.word();
    std::ranges::replace(pointer, '[', '/');
    std::erase(pointer, ']');
    const std::string expected = arguments.rest();

    const Json save = parseJson(Files::read(Files::dataFolder() / "GameSave.dat").value_or(""));
    if (!save.contains(Json::json_pointer(pointer)))
        throw DriveFailure("the saved game has no such field");
    const Json& value = save[Json::json_pointer(pointer)];
    if (const std::string actual = value.is_string() ? value.get<std::string>() : toText(value); actual != expected)
        throw DriveFailure("it is " + actual);
}

/// VALUE is a number, true or false, or else a text: `setting device.offline true`,
/// `setting server.address http://127.0.0.1:1`. It holds until the game is launched again.
void overrideSetting(Arguments& arguments) {
    const std::string key = arguments.word();
    const std::string text = arguments.rest();
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded() || value.is_structured())
        value = text;
    try {
        Settings::overrideFrom(Json{{key, value}}.dump(), "the script");
    } catch (const std::exception& error) {
        throw DriveFailure(error.what());
    }
}

bool mapTakesInput() {
    const Object* hit = objectUnderPointer(Screen::Bounds.centre());
    return hit && hit->scene().buildIndex() == MapSceneIndex;
}

} // namespace

void Driver::untilMap(float seconds) {
    // The map's pop-ups come one after another, with moments between them.
    constexpr int CalmFrames = 45;
    int calm = 0;
    until([&] { return (calm = mapTakesInput() ? calm + 1 : 0) > CalmFrames; }, "the map takes input", seconds);
}

void addGameVerbs(Driver& driver) {
    driver.addVerb("expect save", expectSave);
    driver.addVerb("setting", overrideSetting);
    driver.addVerb("until map",
                   [&driver](Arguments& arguments) { driver.untilMap(arguments.numberOr(Puppet::DefaultPatience)); });
    driver.addVerb("monkey", [&driver](Arguments& arguments) { runMonkey(driver, arguments.number()); });
}

} // namespace Tarvend::Quellmoor
