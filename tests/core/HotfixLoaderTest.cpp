#include "core/hotfix/LocalHotfixStore.h"
#include "core/hotfix/RemoteHotfixLoader.h"
#include "engine/io/Files.h"
#include "support/Fixtures.h"

namespace Tarvend::Quellmoor {
namespace {

class HotfixLoader : public EngineTest {
protected:
    RemoteHotfixLoader& load(const std::string& packaged, const std::string& stored) {
        auto& loader = Object::create("Loader").add<RemoteHotfixLoader>();
        loader.packagedFile = Files::dataFolder() / "packaged.json";
        EXPECT_TRUE(Files::writeAtomically(loader.packagedFile, packaged));
        EXPECT_TRUE(Files::writeAtomically(LocalHotfixStore::hotfixFolder() / "hotfix_list.json", stored));
        loader.checkAndDownloadHotfixConfigs();
        until([&] { return loader.GetConfigLoaded(); }, "the configuration is loaded");
        return loader;
    }

    static std::string config(int version, int hp) {
        return fmt::format(R"({{"version": {}, "hpConfig": {{"hp": {}}}, "filenames": null}})", version, hp);
    }
};

TEST_F(HotfixLoader, TheNewerReadableCopyIsUsed) {
    EXPECT_EQ(load(config(5, 1), config(5, 2)).GetHpConfig()->hp, 1);
    EXPECT_EQ(load(config(5, 1), config(6, 2)).GetHpConfig()->hp, 2);
    EXPECT_EQ(load(config(5, 1), "{").GetHpConfig()->hp, 1);
    EXPECT_EQ(load("{", config(1, 2)).GetHpConfig()->hp, 2);
    EXPECT_EQ(load("{", "[]").GetHpConfig(), nullptr);
}

TEST_F(HotfixLoader, AnEventNeedsABonusTrackAndMustNotIgnoreThisVersion) {
    const auto offers = [&](std::string_view event) {
        return load(fmt::format(R"({{"activityIII": {}}})", event), "").GetActivityConfigMKIII() != nullptr;
    };
    EXPECT_TRUE(offers(R"({"bonus": [{"lv": 1}], "ignores": [166]})"));
    EXPECT_FALSE(offers(R"({"bonus": [{"lv": 1}], "ignores": [167]})"));
    EXPECT_TRUE(offers(R"({"bonus": []})"));
    EXPECT_FALSE(offers(R"({"map": 1})"));
    EXPECT_FALSE(offers(R"({"bonus": null})"));
    EXPECT_FALSE(offers("null"));
}

TEST_F(HotfixLoader, TheRecordsOfOlderBuildsAreStillRead) {
    const auto& loader =
        load(R"({"iIsTestBall": 1, "activityConfig": {"revive": 3}, "activity": {"ignores": ["1.2"]}})", "");
    EXPECT_TRUE(loader.GetBallTrackSwitch());
    EXPECT_EQ(loader.GetActivityConfig()->revive, 3);
    EXPECT_THAT(loader.GetActivityConfigMKII()->ignores, testing::ElementsAre("1.2"));
}

} // namespace
} // namespace Tarvend::Quellmoor
