/*
 * Runs the game on a simulated clock and feeds it a script line by line. The constructor sets the
 * clock and registers the verbs, launch() makes the application, and run() then splits each line
 * into a verb and its arguments, which the verb takes in order. The options and the log outlive
 * the application, so a relaunch can build on the first and the second keeps growing.
 */
#include "drive/Driver.h"

#include "engine/io/Clock.h"
#include "engine/io/Format.h"

#include <sstream>

namespace Tarvend::Quellmoor {
namespace {

/// A comment starts at a `#` that stands first or alone, so that a text may hold "#FF0000".
std::string_view withoutComment(std::string_view line) {
    line = trimmed(line);
    // In "setting color #FF0000 # red" the cut comes at the second mark, the one with a space on
    // each side.
    return line.starts_with('#') ? "" : trimmed(line.substr(0, line.find(" # ")));
}

} // namespace

bool Driver::Arguments::empty() const {
    return trimmed(_text).empty();
}

std::string Driver::Arguments::word() {
    _text = trimmed(_text);
    if (_text.empty())
        throw DriveFailure("the line ends too early");
    const bool quoted = _text.front() == '"';
    _text.remove_prefix(quoted);
    const std::string word(_text.substr(0, _text.find(quoted ? '"' : ' ')));
    // The extra 1 is the closing quote or the space. The last word of a line may have neither,
    // hence the limit.
    _text.remove_prefix(std::min(word.size() + 1, _text.size()));
    return word;
}

std::string Driver::Arguments::path() {
    if (trimmed(_text).starts_with('"'))
        return word();
    std::string path = word();
    // From "my file.png 0.5" this takes "my file.png" and leaves 0.5 for number(). The first word
    // is taken even if it is a number.
    while (!empty() && !parseNumber<float>(trimmed(_text)))
        path += ' ' + word();
    return path;
}

float Driver::Arguments::number() {
    const std::string text = word();
    if (const auto number = parseNumber<float>(std::string_view(text).substr(text.starts_with('+'))))
        return *number;
    throw DriveFailure(fmt::format("\"{}\" is not a number", text));
}

std::string Driver::Arguments::rest() {
    // Emptied here, so that runLine() finds no word too many.
    const std::string_view text = trimmed(std::exchange(_text, {}));
    const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
    return std::string(quoted ? text.substr(1, text.size() - 2) : text);
}

Driver::Driver() {
    Clock::simulate(SimulatedStart);
    addInputVerbs(*this);
    addGameVerbs(*this);
    addPlayVerbs(*this);
}

Driver::~Driver() = default;

void Driver::launch(LaunchOptions options) {
    _options = std::move(options);
    _application = std::make_unique<Application>(_options);
    Log::listeners().add(
        Callback<const Log::Entry&>::unowned([this](const Log::Entry& entry) { _log.push_back(entry); }));
}

void Driver::quit() {
    // The game ends first, so that the check covers its shutdown as well.
    _application.reset();
    checkForFaults();
}

void Driver::relaunch() {
    quit();
    // launch() stores the raised seed in the options, so each relaunch goes one further.
    LaunchOptions next = _options;
    ++next.seed; // As in a real second launch, chance does not repeat itself.
    launch(std::move(next));
}

void Driver::reinstall() {
    quit();
    auto folder = std::make_unique<TemporaryFolder>();
    if (const auto serverData = _options.dataFolder / "server"; std::filesystem::exists(serverData))
        std::filesystem::copy(serverData, folder->path() / "server", std::filesystem::copy_options::recursive);
    // Replaces the old temporary folder only after the copy, since on a second reinstall the
    // server data comes out of that folder.
    _newPhone = std::move(folder);
    _options.dataFolder = _newPhone->path();
    relaunch();
}

Engine& Driver::engine() {
    if (!_application)
        throw DriveFailure("the game is not running");
    return _application->engine();
}

void Driver::run(std::string_view script) {
    std::istringstream lines{std::string(script)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank lines and comments count too, so the number matches the script.
        ++number;
        try {
            runLine(withoutComment(line));
        } catch (const DriveFailure& failure) {
            throw DriveFailure(fmt::format("line {}: {}: {}", number, trimmed(line), failure.what()));
        }
    }
}

void Driver::runLine(std::string_view line) {
    Arguments arguments(line);
    if (arguments.empty())
        return;
    std::string name = arguments.word();
    // One word is tried first, then two: "until stage PreShoot" finds no verb "until" and goes on
    // to "until stage".
    if (!_verbs.contains(name) && !arguments.empty())
        name += ' ' + arguments.word();
    if (!_verbs.contains(name))
        throw DriveFailure("there is no such verb");
    _verbs[name](arguments);
    checkForFaults();
    // What is left over is known only once the verb has taken its words, so a surplus word fails
    // the line after the verb has run.
    if (!arguments.empty())
        throw DriveFailure(fmt::format("\"{}\" is one word too many", arguments.word()));
}

bool Driver::logged(std::string_view text) const {
    return std::ranges::any_of(_log, [text](const Log::Entry& entry) { return entry.message.find(text) != text.npos; });
}

} // namespace Tarvend::Quellmoor
