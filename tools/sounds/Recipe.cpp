/*
 * Turns the text of a recipe into scores whose notes are laid out in seconds. `readRecipes` joins
 * continued lines into statements and hands them to one `Reader` in file order. A line without a
 * colon defines an instrument or begins a score; a line with one adds chords or a track to the
 * latest score. Instruments and the meter carry over from line to line, so an instrument must come
 * before the tracks that name it, and chords before the tracks that use them.
 */
#include "Recipe.h"

#include "Harmony.h"

#include <fmt/core.h>

#include <fstream>
#include <map>
#include <span>
#include <sstream>

namespace sounds {

namespace {

using Words = std::vector<std::string>;

[[noreturn]] void fail(const std::string& problem) {
    throw std::runtime_error(problem);
}

// Empty words are dropped, so a run of spaces counts as one, and an option without a value, such
// as `peak=`, yields one word instead of two.
Words split(const std::string& text, char separator) {
    Words words;
    std::istringstream stream(text);
    for (std::string word; std::getline(stream, word, separator);)
        if (!word.empty())
            words.push_back(word);
    return words;
}

template <class T>
const T& lookUp(const std::map<std::string, T>& table, const std::string& name) {
    if (!table.contains(name))
        fail(fmt::format("unknown name \"{}\"", name));
    return table.at(name);
}

/// The `key=value` words of a line. Each must be taken by someone.
class Options {
public:
    explicit Options(std::span<const std::string> words) {
        for (const std::string& word : words) {
            const Words pair = split(word, '=');
            if (pair.size() != 2)
                fail(fmt::format("\"{}\" is no option", word));
            _values[pair[0]] = pair[1];
        }
    }

    template <class T>
    void take(const std::string& key, T& field) {
        // Extracting removes the word, so what remains at the end was asked for by nobody. Without
        // the key, the field keeps its value.
        if (const auto option = _values.extract(key))
            parse(option.mapped(), field);
    }

    void takeInstrument(Instrument& instrument) {
        static const std::map<std::string, double Instrument::*> Fields = {
            {"detune", &Instrument::detune},       {"attack", &Instrument::attack},
            {"decay", &Instrument::decay},         {"sustain", &Instrument::sustain},
            {"release", &Instrument::release},     {"glide", &Instrument::glide},
            {"glideTime", &Instrument::glideTime}, {"vibrato", &Instrument::vibrato},
            {"fmDepth", &Instrument::fmDepth},     {"vibratoRate", &Instrument::vibratoRate},
            {"fmRatio", &Instrument::fmRatio},     {"fmDecay", &Instrument::fmDecay},
            {"cutoff", &Instrument::cutoff},       {"sweep", &Instrument::sweep},
            {"resonance", &Instrument::resonance}};
        take("wave", instrument.wave);
        for (const auto& [key, field] : Fields)
            take(key, instrument.*field);
    }

    void requireAllTaken() const {
        if (!_values.empty())
            fail(fmt::format("unknown option \"{}\"", _values.begin()->first));
    }

private:
    static void parse(const std::string& word, Waveform& wave) {
        using enum Waveform;
        // The reference from `lookUp` points into a temporary table, so the value is copied out
        // within this statement.
        wave = lookUp<Waveform>(
            {{"sine", Sine}, {"triangle", Triangle}, {"saw", Saw}, {"square", Square}, {"noise", Noise}}, word);
    }

    static void parse(const std::string& word, auto& number) {
        std::istringstream stream(word);
        // The number must reach the end of the word: `3x` fails, and so does `2.5` for an `int`,
        // which stops at the point.
        if (!(stream >> number) || !stream.eof())
            fail(fmt::format("\"{}\" is no number", word));
    }

    std::map<std::string, std::string> _values;
};

class Reader {
public:
    std::vector<Score> scores;

    void read(const std::string& line) {
        const auto colon = line.find(':');
        const Words head = split(line.substr(0, colon), ' ');
        if (colon == line.npos && head.size() >= 2)
            readDefinition(head[0], head[1], Options(std::span(head).subspan(2)));
        else if (colon == line.npos || head.empty() || scores.empty())
            fail("neither a definition nor a track of one");
        else if (head[0] == "chords")
            readChords(split(line.substr(colon + 1), ' '));
        else
            readTrack(head[0], Options(std::span(head).subspan(1)), line.substr(colon + 1));
    }

private:
    /// How the steps of the current score lie in time.
    struct Meter {
        double step = 0.06;
        int stepsPerBar = 8;
        std::vector<Chord> chords;
    };

    void readDefinition(const std::string& kind, const std::string& name, Options options) {
        // Naming an instrument again changes just the given fields; tracks read earlier hold their
        // own copy.
        if (kind == "instrument")
            options.takeInstrument(_instruments[name]);
        else if (kind == "sound" || kind == "tune")
            beginScore(name, options);
        else
            fail(fmt::format("cannot define a \"{}\"", kind));
        options.requireAllTaken();
    }

    void beginScore(const std::string& name, Options& options) {
        Score& score = scores.emplace_back(Score{.name = name});
        options.take("peak", score.peak);
        options.take("reverb", score.reverb);

        // Without a fresh meter, the chords of the score before would make this one a tune too.
        _meter = {};
        double tempo = 0;
        options.take("step", _meter.step);
        options.take("bar", _meter.stepsPerBar);
        options.take("tempo", tempo);
        // A tempo overrides `step`. At 90 beats a minute a step lasts 60 / 90 / 2 = 0.333 s, and
        // the echo comes three steps later, after 1 s.
        if (tempo > 0) {
            _meter.step = 60 / tempo / 2;
            score.echoTime = 3 * _meter.step;
        }
    }

    void readChords(const Words& names) {
        for (const std::string& name : names)
            if (name != "|")
                _meter.chords.emplace_back(name);
        scores.back().loopLength = tuneSteps() * _meter.step;
    }

    void readTrack(const std::string& instrument, Options options, const std::string& bars) {
        // A copy, so the options here change the instrument for this track alone.
        Track track{.instrument = lookUp(_instruments, instrument)};
        int octave = 4;
        int firstBar = 0;
        options.takeInstrument(track.instrument);
        options.take("level", track.level);
        options.take("pan", track.pan);
        options.take("echo", track.echo);
        options.take("octave", octave);
        options.take("from", firstBar);
        options.requireAllTaken();

        track.notes = notesOf(stepsOf(bars), firstBar * _meter.stepsPerBar, octave);
        scores.back().tracks.push_back(std::move(track));
    }

    // In a tune, a bar that has words must fill the meter, or the steps after it would slip
    // against the chords. A sound may group its steps freely.
    Words stepsOf(const std::string& bars) const {
        Words steps;
        for (const std::string& bar : split(bars, '|')) {
            const Words words = split(bar, ' ');
            if (isTune() && !words.empty() && std::ssize(words) != _meter.stepsPerBar)
                fail(fmt::format("the bar \"{}\" has {} steps", bar, words.size()));
            steps.insert(steps.end(), words.begin(), words.end());
        }
        // `notesOf` takes a remainder by the number of steps, which must not be zero.
        if (steps.empty())
            fail("a track needs steps");
        return steps;
    }

    // Repeats the steps from `first` until the tune ends; a sound ends with its list.
    // `firstSounding` is the index of the first note begun by the latest step other than `-`. In
    // `1 - . 5`, the first note gets one step of length and a second from the hold. The rest then
    // moves `firstSounding` to 1, past the last note, so nothing grows, and `5` is added there.
    std::vector<Note> notesOf(const Words& steps, int first, int octave) const {
        std::vector<Note> notes;
        std::size_t firstSounding = 0;
        const int end = isTune() ? tuneSteps() : static_cast<int>(steps.size());
        for (int at = first; at < end; ++at) {
            const std::string& step = steps[(at - first) % steps.size()];
            if (step != "-")
                firstSounding = notes.size();
            if (step != "-" && step != ".")
                for (const std::string& tone : split(step, '+'))
                    notes.push_back({.start = at * _meter.step, .pitch = pitchAt(at, tone, octave)});
            for (Note& note : std::span(notes).subspan(firstSounding))
                note.length += _meter.step;
        }
        return notes;
    }

    // `step` counts from the start of the tune: with 6 steps to a bar, step 13 lies in bar 2,
    // counted from zero, and takes the third chord. `octave` applies to chord tones, not to named
    // notes.
    int pitchAt(int step, const std::string& tone, int octave) const {
        if (isTune() && std::isdigit(tone.front()))
            return _meter.chords[step / _meter.stepsPerBar].tone(std::stoi(tone), octave);
        return pitchOf(tone);
    }

    // Chords make a tune, whichever word defined the score.
    bool isTune() const { return !_meter.chords.empty(); }
    int tuneSteps() const { return static_cast<int>(_meter.chords.size()) * _meter.stepsPerBar; }

    std::map<std::string, Instrument> _instruments;
    Meter _meter;
};

/// The lines that say something, by their numbers, each with its continuations.
std::map<int, std::string> statementsOf(std::istream& file) {
    std::map<int, std::string> statements;
    int number = 1;
    for (std::string line; std::getline(file, line); ++number) {
        // The space before `#` matters: `f#3` stays whole.
        line = line.substr(0, line.find(" #"));
        const auto first = line.find_first_not_of(' ');
        if (first == line.npos || line[first] == '#')
            continue;
        // The joined statement keeps the number of its first line, which errors then report.
        if (line[first] == '|' && !statements.empty())
            statements.rbegin()->second += line;
        else
            statements[number] = line;
    }
    return statements;
}

} // namespace

std::vector<Score> readRecipes(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream)
        fail(fmt::format("cannot read {}", file.string()));
    Reader reader;
    for (const auto& [number, statement] : statementsOf(stream)) {
        // Exceptions of the standard library, as from `std::stoi`, get the file and line as well.
        try {
            reader.read(statement);
        } catch (const std::exception& error) {
            fail(fmt::format("{}:{}: {}", file.string(), number, error.what()));
        }
    }
    return std::move(reader.scores);
}

} // namespace sounds
