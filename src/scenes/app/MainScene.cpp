/*
 * Builds the scene that holds the hub and the views that last beyond a single level's board. The
 * helpers put sound, strings and the hotfix loader on the hub's node and record them in the fields
 * of app. The same app then goes to the view builders, so these fields are filled before a view is
 * made.
 */
#include "core/CentralConfig.h"
#include "core/QuellmoorGame.h"
#include "core/hotfix/RemoteHotfixLoader.h"
#include "economy/techtree/TechtreeManager.h"
#include "engine/io/Settings.h"
#include "helpers/sound/AudioPlayer.h"
#include "helpers/sound/AudioSet.h"
#include "helpers/strings/KDLocalizationManager.h"
#include "helpers/strings/LocalizedStrings.h"
#include "helpers/strings/LocalizedTextLabel.h"
#include "scenes/SceneList.h"
#include "scenes/economy/EconomyViews.h"
#include "scenes/hud/HudViews.h"
#include "scenes/menus/MenuViews.h"
#include "scenes/services/ServiceViews.h"
#include "scenes/social/SocialViews.h"

namespace Tarvend::Quellmoor::Scenes {

namespace {

void addSound(Node hub, QuellmoorGame& app) {
    app.audioSet = &AudioSet::packaged();
    app.audioPlayer = hub.add<AudioPlayer>();
    app.audioPlayer->baseMusicVolume = -4.0f;
}

void addStrings(Node root, Node hub, QuellmoorGame& app) {
    hub.add<KDLocalizationManager>();
    app.localizedStrings = hub.add<LocalizedStrings>();

    auto& batch = hub.add<BatchUpdateLocalizedLabels>();
    batch.setEnabled(false); // Until the hub has loaded the languages.
    app.batchUpdateLocalizedLabels = batch;
    // The labels come from views that buildMainScene adds after this call, so the search waits
    // until the scene is built; searching here would miss them. The callback holds batch by
    // reference, so the component must still exist when it runs.
    whenBuilt([root, &batch] {
        for (LocalizedTextLabel* label : root->getAllWithin<LocalizedTextLabel>())
            batch.noCRLabels.emplace_back(label);
    });
}

void addHotfixLoader(Node hub, QuellmoorGame& app) {
    auto& loader = hub.add<RemoteHotfixLoader>();
    loader.downloadConfigUrl = Settings::text("hotfix.configUrl");
    loader.downloadLevelUrl = Settings::text("hotfix.levelUrl");
    app.remoteConfigLoader = loader;
}

} // namespace

void buildMainScene(Node root) {
    // The hub comes first, so that it is created and started before everything that reads it.
    Node hub = root.child("QuellmoorGame");
    auto& app = hub.add<QuellmoorGame>(CentralConfig::packaged());
    app.isDebug = Settings::flag("debug");
    addSound(hub, app);
    addStrings(root, hub, app);
    addHotfixLoader(hub, app);
    // This is the last part of the hub, and it too is recorded before the views receive app.
    app.techtreeMngr = hub.add<TechtreeManager>();

    addMenuViews(root, app); // The others put their widgets into its bars.
    addHudViews(root, app);
    addEconomyViews(root, app);
    addSocialViews(root, app);
    addServiceViews(root, app);
}

} // namespace Tarvend::Quellmoor::Scenes
