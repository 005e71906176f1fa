#include "core/hotfix/LevelHotfixData.h"
#include "core/hotfix/RemoteHotfixConfig.h"
#include "core/save/LocalSaveGame.h"
#include "support/LinearTime.h"

namespace Tarvend::Quellmoor {
namespace {

// Saves, patches and the hotfix list come from outside, and a hostile one must not stall the game.
TEST(OutsideText, EveryReaderTakesTimeInProportionToTheText) {
    const std::pair<const char*, std::function<void(const std::string&)>> readers[] = {
        {"save", [](const std::string& text) { LocalSaveGame::fromJson(text); }},
        {"level patch", [](const std::string& text) { LevelHotfixData::fromJson(text); }},
        {"hotfix list", [](const std::string& text) { RemoteHotfixConfig::fromJson(text); }},
    };
    for (const auto& [name, read] : readers)
        EXPECT_TRUE(readsInLinearTime(anObjectOfManyKeys(), read)) << name;
}

} // namespace
} // namespace Tarvend::Quellmoor
