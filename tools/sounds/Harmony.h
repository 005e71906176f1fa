#pragma once

#include <array>
#include <string_view>

namespace sounds {

/// The pitch of a name such as "f#3". Throws `std::runtime_error`, as does all of `Chord`.
int pitchOf(std::string_view note);

/// A chord with a name such as "Bb", "F#m" or "Gsus".
class Chord {
public:
    explicit Chord(std::string_view name);

    /// The pitch of its root (1), third, fifth or seventh in that octave; 8, 10 and 12 lie an octave higher.
    int tone(int degree, int octave) const;

private:
    int _root = 0;
    std::array<int, 4> _intervals{};
};

} // namespace sounds
