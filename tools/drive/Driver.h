#pragma once

#include "drive/Puppet.h"
#include "drive/TemporaryFolder.h"
#include "scenes/Application.h"

#include <map>
#include <memory>
#include <vector>

namespace Tarvend::Quellmoor {

/// Runs the whole game without a window, on a simulated clock, and plays scripts on it.
class Driver : public Puppet {
public:
    /// What follows the verb on a script's line: words, of which one with spaces stands in double quotes.
    class Arguments {
    public:
        explicit Arguments(std::string_view text) : _text(text) {}

        bool empty() const;
        std::string word();
        /// Words up to a closing number, so that a path at the end of a line needs no quotes.
        std::string path();
        float number();
        float numberOr(float fallback) { return empty() ? fallback : number(); }
        /// All that is left, as one text; quotes around it are dropped.
        std::string rest();

    private:
        std::string_view _text;
    };
    using Verb = std::function<void(Arguments&)>;

    Driver();
    ~Driver() override;

    /// Starts the game; no frame has run yet.
    void launch(LaunchOptions options);
    /// Quits as closing the window does.
    void quit();
    void relaunch();
    /// Starts again as on a new phone: in an empty, temporary data folder, but with all that the local server knows.
    void reinstall();
    bool running() const { return _application != nullptr; }
    /// Loses or regains the window.
    void setPaused(bool paused) { engine().setPaused(paused); }

    /// Waits until the home map takes input, with nothing open above it.
    void untilMap(float seconds = DefaultPatience);

    /// One verb a line; `#` starts a comment. A failure names the line.
    void run(std::string_view script);
    /// `name` is one word, or two such as "until stage".
    void addVerb(std::string name, Verb verb) { _verbs[std::move(name)] = std::move(verb); }

    /// Whether a line logged since the first launch contains this text.
    bool logged(std::string_view text) const;
    const std::vector<Log::Entry>& log() const { return _log; }

protected:
    Engine& engine() override;

private:
    void runLine(std::string_view line);

    LaunchOptions _options;
    std::unique_ptr<TemporaryFolder> _newPhone;
    std::map<std::string, Verb, std::less<>> _verbs;
    std::vector<Log::Entry> _log;
    std::unique_ptr<Application> _application; // Last, since it logs as it ends.
};

/// Seeded random taps, drags and back keys. Fails when for long there is nothing that can be pressed.
void runMonkey(Driver& driver, float seconds);

// The verbs, by what they need to know.
void addInputVerbs(Driver& driver);
void addGameVerbs(Driver& driver);
/// `shoot`, `autoplay` and `until stage`.
void addPlayVerbs(Driver& driver);

} // namespace Tarvend::Quellmoor
