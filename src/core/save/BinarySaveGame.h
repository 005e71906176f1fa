#pragma once

#include "core/save/GameSave.h"

#include <optional>
#include <string_view>

/// The fixed image of a save's older fields, and the steps that make a transfer text of it: `toBytes`, `compress`,
/// `encrypt`, `BinaryHelper::toBase64`. Bytes travel in strings, and a step that fails gives none.
namespace Tarvend::Quellmoor::BinarySaveGame {

/// Writes into the first `DATA_SIZE` bytes and gives that number, or 0 when the buffer is shorter.
int toBytes(std::string& buf, const GameSave& source);
/// Does nothing when the buffer is too short.
void fromBytes(std::string_view buf, GameSave& target);

std::optional<std::string> compress(std::string_view input);
std::optional<std::string> decompress(std::string_view bytes);
std::optional<std::string> encrypt(std::string_view data, std::string_view key, std::string_view iv);
std::optional<std::string> decrypt(std::string_view data, std::string_view key, std::string_view iv);

/// From the settings.
std::string Key();
std::string IV();

/// All the steps, there and back.
std::optional<std::string> toTransferText(const GameSave& source);
std::optional<GameSave> fromTransferText(std::string_view text);

} // namespace Tarvend::Quellmoor::BinarySaveGame
