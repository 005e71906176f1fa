/*
 * Turns a save into a fixed binary image and back, and wraps that image as a text to carry
 * elsewhere. One list of fields drives both writing and reading, so the two directions cannot
 * disagree about the layout. On the way out the image is zipped, encrypted and put into Base64; on
 * the way in the steps run in reverse, and the first that fails ends the chain. What the image
 * does not hold keeps its default, except the highest level, which is worked out from the unlocked
 * ones.
 */
#include "core/save/BinarySaveGame.h"

#include "core/save/BinaryHelper.h"
#include "engine/base/Log.h"
#include "engine/io/Codec.h"
#include "engine/io/Format.h"
#include "engine/io/Settings.h"

namespace Tarvend::Quellmoor::BinarySaveGame {

using namespace engine;

namespace {

/// Far more than any image, and far less than would hurt.
constexpr std::size_t MaxDecompressedSize = 1 << 16;
/// Far more than the text of any image, whose steps back each cost memory in step with the text's length.
constexpr std::size_t LongestTransferText = 16 << 10;

/// Visits the image's fields in their order. Reserved bytes are written as zeros, and read into nothing.
void forEachImageField(auto& save, auto visit) {
    // A fold over the comma runs strictly from left to right, which the running offset of the
    // visitors relies on.
    const auto each = [&](auto&&... fields) { (visit(fields), ...); };
    const auto list = [](auto& array) { return std::span(array); };
    // Scratch space made anew in each call: what a read puts here cannot turn up in a later write.
    // It must be as long as the longest reserved run.
    std::array<std::uint8_t, 12> unused{};
    const auto reserved = [&](std::size_t count) { return std::span(unused).first(count); };

    // Order and types are the format, with no alignment gaps: version at 0, timestamp at 4, guid
    // at 12, item amounts at 28, last level at 68. A field that is moved, resized or inserted
    // shifts all that follow and makes existing images unreadable.
    each(save.version, save.lastSaveTimestamp, list(save.guidBytes), list(save.itemAmounts));
    each(save.lastLevelIndex, save.lastThemeIndex, save.lastLevelScore);
    each(list(save.levelUnlockedFlags), list(save.levelRanks)); // The play counts do not fit after these.
    each(save.accumulatedStars, save.lastRewardStars, save.ballVisualIdx);
    each(list(save.ballVisualUnlockedFlags), list(save.ballVisualTrialFlags), list(save.ballVisualTrialTimestamps),
         list(save.ballVisualTrialCounts));
    each(save.controlTutorialShown, list(save.itemTutorialShown));
    each(save.interstitialRemoved, reserved(1), save.starterKitPurchased, reserved(1));
    each(list(save.timerTicks), save.weekendPromoteIdx, save.freeCoinAdCounter, save.nextCheckInReward);
    each(save.hasUnClaimedCheckinReward, reserved(12), save.isFirstLaunch, reserved(1));
    each(save.enableLocalNotification, save.showLocalNotificationTimeStamp, save.checksum, list(save.padding));
}

// `write` deduces its type from a span of const elements, and deduction makes no conversions: the
// reserved runs, spans of plain bytes, would not match without this.
template <class T, std::size_t Length>
std::span<const T> readOnly(std::span<T, Length> list) {
    return list;
}

auto readOnly(BinaryHelper::Scalar auto value) {
    return value;
}

} // namespace

int toBytes(std::string& buf, const GameSave& source) {
    if (buf.size() < GameSave::DATA_SIZE)
        return 0;
    int offset = 0;
    forEachImageField(source, [&](auto& field) { offset = BinaryHelper::write(buf, readOnly(field), offset); });
    return GameSave::DATA_SIZE;
}

void fromBytes(std::string_view buf, GameSave& target) {
    if (buf.size() < GameSave::DATA_SIZE)
        return;
    int offset = 0;
    // Fields outside the list are not touched, so the target keeps its own values there.
    forEachImageField(target, [&](auto& field) { offset = BinaryHelper::read(buf, field, offset); });
    target.keepCountsWithinBounds("save image");
}

std::optional<std::string> compress(std::string_view input) {
    return Codec::gzip(input);
}

std::optional<std::string> decompress(std::string_view bytes) {
    // The cap bounds what a short packed input may grow into: 65536 bytes, where an image takes
    // 4584.
    return Codec::gunzip(bytes, MaxDecompressedSize);
}

std::optional<std::string> encrypt(std::string_view data, std::string_view key, std::string_view iv) {
    return Codec::encryptAes(data, key, iv);
}

std::optional<std::string> decrypt(std::string_view data, std::string_view key, std::string_view iv) {
    return Codec::decryptAes(data, key, iv);
}

std::string Key() {
    return Settings::text("transfer.key");
}

std::string IV() {
    return Settings::text("transfer.iv");
}

std::optional<std::string> toTransferText(const GameSave& source) {
    std::string image(GameSave::DATA_SIZE, '\0');
    toBytes(image, source);
    const auto packed = compress(image);
    const auto sealed = packed ? encrypt(*packed, Key(), IV()) : std::nullopt;
    return sealed ? std::optional(BinaryHelper::toBase64(*sealed)) : std::nullopt;
}

std::optional<GameSave> fromTransferText(std::string_view text) {
    const std::string_view code = trimmed(text);
    // An image that did not shrink at all would come to about 4584 / 3 * 4 = 6112 characters, well
    // below the limit of 16384.
    if (code.size() > LongestTransferText) {
        Log::warning("[DATA] A transfer text of {} bytes is longer than any that the game makes, and is refused",
                     code.size());
        return std::nullopt;
    }
    const auto sealed = BinaryHelper::fromBase64(code);
    const auto packed = sealed ? decrypt(*sealed, Key(), IV()) : std::nullopt;
    const auto image = packed ? decompress(*packed) : std::nullopt;
    // Checked here because `fromBytes` silently skips a short image, and an untouched default
    // record would then pass for a transferred one.
    if (!image || image->size() < GameSave::DATA_SIZE)
        return std::nullopt;
    GameSave save;
    fromBytes(*image, save);
    // The image holds no highest level, which opens the challenge event among others: the unlocked levels tell it.
    const auto lastUnlocked = std::ranges::find(save.levelUnlockedFlags.rbegin(), save.levelUnlockedFlags.rend(), true);
    // The distance from the reverse end is the index plus one: with levels 0 to 2 unlocked it is
    // 3, which gives 2. With none unlocked it is 0, and the maximum turns -1 into 0.
    save.highestLevel = std::max(0, static_cast<int>(save.levelUnlockedFlags.rend() - lastUnlocked) - 1);
    return save;
}

} // namespace Tarvend::Quellmoor::BinarySaveGame
