#pragma once

#include "engine/io/Format.h"

#include <filesystem>

/// The record of what the game asked of the device's services: `device.jsonl` in the data folder, one call a line.
///
///     Journal::record("cash", "exchange", {{"coins", 300}, {"account", name}});
namespace device::Journal {

/// A full journal becomes `device.old.jsonl`, and a new one begins.
inline constexpr std::uintmax_t MaxFileSize = 1 << 20;

struct Argument {
    std::string_view name;
    engine::FormatArgument value;
};

/// Masks every argument whose name contains "token", "secret", "password" or "key", in either case.
void record(std::string_view service, std::string_view call, std::initializer_list<Argument> arguments = {});

std::filesystem::path path();

} // namespace device::Journal
