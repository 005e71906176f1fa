/*
 * Builds the sound table from a JSON file and finds sounds in it by name. Each entry becomes an
 * `AudioDef` with one clip or several, stored at the same index as its name in the key set.
 * `soundKey` turns a name into the key by which the player later looks the sound up.
 */
#include "helpers/sound/AudioSet.h"

#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"

namespace Tarvend {

namespace {

constexpr std::string_view TableFile = "sounds/sounds.json";

/// An entry of the table. Its clips are made from the recipes beside it when the game is built.
struct SoundEntry {
    float volume = 1.0f;
    float pitch = 1.0f;
    std::vector<std::string> clips;

    void fields(auto&& visit) {
        visit("volume", volume);
        visit("pitch", pitch);
        visit("clips", clips);
    }
};

AudioClip clipNamed(std::string_view name) {
    return AudioClip(Files::resourcePath(fmt::format("sounds/{}.wav", name)));
}

std::unique_ptr<AudioDef> define(std::string_view name, const SoundEntry& entry) {
    std::vector<AudioClip> clips;
    std::ranges::transform(entry.clips, std::back_inserter(clips), clipNamed);

    std::unique_ptr<AudioDef> sound;
    // An entry without clips uses its own name: "click" then plays `sounds/click.wav`. A single
    // listed clip replaces that name, and two or more make a sound that picks among them.
    if (clips.size() > 1)
        sound = std::make_unique<MultiClipAudio>(std::move(clips));
    else
        sound = std::make_unique<SingleClipAudio>(clips.empty() ? clipNamed(name) : clips.front());
    sound->volume = entry.volume;
    sound->pitch = entry.pitch;
    return sound;
}

struct PackagedSounds : AudioSet {
    PackagedSounds() {
        std::map<std::string, SoundEntry> entries;
        JsonReader reader(false);
        reader.read(loadJsonAsset(TableFile), entries);
        // One misfit is enough to throw. The message gives the reader's problem if there is one,
        // otherwise the first misfit.
        if (!reader.problem().empty() || reader.misfitCount() > 0)
            throw StartupError(fmt::format("assets/{}: {}", TableFile,
                                           reader.problem().empty() ? reader.misfits().front() : reader.problem()));

        // Names and sounds must be added in step, since a key's id serves as the index into
        // `audios`. The map yields the names sorted, whatever their order in the file.
        for (const auto& [name, entry] : entries) {
            keySet.keys.push_back(name);
            audios.push_back(define(name, entry));
        }
        keySet.assignIds();
    }
};

} // namespace

const AudioSet& AudioSet::packaged() {
    static RunLocal<PackagedSounds> sounds;
    return *sounds;
}

ResourceKey soundKey(std::string_view name) {
    const ResourceKey key = AudioSet::packaged().keySet.find(name);
    // An empty name gives an empty key without a warning.
    if (!key && !name.empty())
        Log::warning("Sound {} not found", name);
    return key;
}

} // namespace Tarvend
