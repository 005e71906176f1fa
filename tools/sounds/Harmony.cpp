/*
 * Turns the names of notes and chords into pitches counted in semitones, where "c4" is 60. Both
 * kinds of name go through `takeLetter`, which shortens the view it is given and so leaves the
 * rest to its caller: a note's octave or a chord's kind.
 */
#include "Harmony.h"

#include <fmt/core.h>

#include <cctype>
#include <map>
#include <stdexcept>

namespace sounds {

namespace {

constexpr int Octave = 12;
constexpr int DegreesPerOctave = 7;
constexpr int HighestRoot = 7; // Roots above G go an octave down, so that chords stay close to one another.

/// Takes a letter and its accidental off the text, and gives its semitones above C.
int takeLetter(std::string_view& text) {
    // A letter's place in the string is its semitone, with spaces for the black keys: 'd' is at 2,
    // 'f' at 5.
    constexpr std::string_view Keyboard = "c d ef g a b";
    const auto key = text.empty() ? Keyboard.npos : Keyboard.find(static_cast<char>(std::tolower(text.front())));
    if (key == Keyboard.npos)
        throw std::runtime_error(fmt::format("\"{}\" names no note", text));
    text.remove_prefix(1);
    const int accidental = text.starts_with('#') - text.starts_with('b');
    text.remove_prefix(accidental != 0);
    return static_cast<int>(key) + accidental;
}

} // namespace

// "f#3" gives 6 + (3 + 1) * 12 = 54.
int pitchOf(std::string_view note) {
    std::string_view octave = note;
    const int key = takeLetter(octave);
    if (octave.size() != 1 || !std::isdigit(octave.front()))
        throw std::runtime_error(fmt::format("\"{}\" has no octave", note));
    return key + (octave.front() - '0' + 1) * Octave;
}

// The initialiser has already taken the root off `name`, so the body sees only the kind: "m" for
// "F#m".
Chord::Chord(std::string_view name) : _root(takeLetter(name)) {
    static const std::map<std::string_view, std::array<int, 4>> Qualities = {
        {"", {0, 4, 7, 11}}, {"m", {0, 3, 7, 10}}, {"7", {0, 4, 7, 10}}, {"sus", {0, 5, 7, 10}}};
    if (!Qualities.contains(name))
        throw std::runtime_error(fmt::format("unknown kind of chord \"{}\"", name));
    _intervals = Qualities.at(name);
    if (_root > HighestRoot)
        _root -= Octave;
}

// Odd steps above the root are not in the chord, so degrees 2, 4, 6 and 9 throw. For "F#m",
// `tone(10, 3)` has `above` = 2, which picks the third: 6 + 3 + (3 + 1 + 1) * 12 = 69.
int Chord::tone(int degree, int octave) const {
    const int above = (degree - 1) % DegreesPerOctave;
    if (degree < 1 || above % 2 != 0)
        throw std::runtime_error(fmt::format("a chord has no tone {}", degree));
    return _root + _intervals[above / 2] + (octave + 1 + (degree - 1) / DegreesPerOctave) * Octave;
}

} // namespace sounds
