#include "core/hotfix/LocalHotfixStore.h"
#include "core/hotfix/RemoteHotfixLoader.h"
#include "engine/io/Files.h"
#include "helpers/BatchDownloadImages.h"
#include "social/network/KDWebRequestManager.h"
#include "support/Fixtures.h"

#include <httplib.h>

namespace Tarvend::Quellmoor {
namespace {

/// Serves a folder over HTTP. The address "/slow" answers only when the test is over.
class Downloads : public EngineTest {
protected:
    Downloads() {
        _server.set_mount_point("/", _served.path());
        _server.Get("/slow", [this](const auto&, auto&) { _over.wait(false); });
        address = fmt::format("http://127.0.0.1:{}", _server.bind_to_any_port("127.0.0.1"));
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
            std::this_thread::yield();
    }

    ~Downloads() override {
        _over = true;
        _over.notify_all();
        _server.stop();
        _thread.join();
    }

    void publish(const char* name, std::string_view bytes) {
        ASSERT_TRUE(Files::writeAtomically(_served.path() / name, bytes));
    }

    std::string address;

private:
    TemporaryFolder _served;
    httplib::Server _server;
    std::atomic<bool> _over = false;
    std::thread _thread;
};

TEST_F(Downloads, PicturesBecomeSpritesSixteenAtATime) {
    publish("dot.png", Sprite("ui/circle").encodePng());
    publish("text.png", "no picture");
    auto& images = Object::create("Images").add<BatchDownloadImages>();
    std::vector<int> completed;
    images.OnDownloadCompleted.add(images, [&](int id) { completed.push_back(id); });

    images.request(address + "/dot.png");
    images.request(address + "/text.png");
    for (int id = 2; id < 16; ++id)
        EXPECT_EQ(images.request(address + "/dot.png"), id);
    EXPECT_EQ(images.request(address + "/dot.png"), -1);
    for (int id = 2; id < 16; ++id)
        images.cancel(id);

    until([&] { return completed.size() == 2; }, "both downloads have ended");
    EXPECT_THAT(completed, testing::UnorderedElementsAre(0, -1));
    EXPECT_TRUE(images[0]);
    images.removeSprite(0);
    EXPECT_FALSE(images[0]);
    EXPECT_EQ(images.request(address + "/dot.png"), 16);
}

TEST_F(Downloads, APictureTimesOutInGameTime) {
    Clock::useSystem(); // On a simulated clock, a frame waits for the server.
    auto& images = Object::create("Images").add<BatchDownloadImages>();
    std::vector<int> overtimed;
    images.OnDownloadOvertimed.add(images, [&](int id) { overtimed.push_back(id); });
    images.request(address + "/slow");
    Time::setScale(0.0f);
    wait(11.0f);
    EXPECT_TRUE(overtimed.empty());
    Time::setScale(1.0f);
    wait(11.0f);
    EXPECT_EQ(overtimed, std::vector{0});
}

TEST_F(Downloads, ANewerConfigurationBringsItsPatchesButNoOtherFiles) {
    publish("hotfix_list.json", R"({"version": 999999, "hpConfig": {"hp": 42}, "containerPath": "/set.two",
                                    "filenames": ["../GameSave.dat", "magma-01"]})");
    publish("set.two/magma-01", R"({"version": 3})");
    ASSERT_TRUE(Files::writeAtomically(Files::dataFolder() / "GameSave.dat", "precious"));
    LocalHotfixStore store;
    Object::create("Web").add<KDWebRequestManager>();
    auto& loader = Object::create("Loader").add<RemoteHotfixLoader>();
    loader.downloadConfigUrl = loader.downloadLevelUrl = address;
    loader.checkAndDownloadHotfixConfigs();
    until([&] { return loader.GetConfigLoaded(); }, "the packaged configuration is loaded");

    loader.downloadConfig();
    until([&] { return store.lookForHotfix({.name = "magma-01"}); }, "the patch has arrived");
    EXPECT_EQ(loader.GetHpConfig()->hp, 42);
    EXPECT_TRUE(Files::exists(store.hotfixFolder() / "hotfix_list.json"));
    EXPECT_EQ(Files::read(Files::dataFolder() / "GameSave.dat"), "precious");
}

TEST_F(Downloads, AMissingOrBrokenConfigurationLeavesThePackagedOneInUse) {
    LocalHotfixStore store;
    Object::create("Web").add<KDWebRequestManager>();
    auto& loader = Object::create("Loader").add<RemoteHotfixLoader>();
    loader.downloadConfigUrl = address;
    loader.checkAndDownloadHotfixConfigs();
    until([&] { return loader.GetConfigLoaded(); }, "the packaged configuration is loaded");
    const HpConfig* packaged = loader.GetHpConfig();

    for (const bool served : {false, true}) {
        if (served)
            publish("hotfix_list.json", R"({"version": 999999, "hpConfig": )");
        loader.downloadConfig();
        until([&] { return loader.GetConfigLoaded(); }, "the download has ended");
        EXPECT_EQ(loader.GetHpConfig(), packaged);
        EXPECT_FALSE(Files::exists(store.hotfixFolder() / "hotfix_list.json"));
    }
}

} // namespace
} // namespace Tarvend::Quellmoor
