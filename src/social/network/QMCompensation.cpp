/*
 * `Show` passes the remote setting to `offer`, which checks the JSON, the target device and the
 * stored mark, and only then opens the message box. The coins are granted by `take`, which runs
 * from the box's callback. While the setting lookup returns its default, "-1", `offer` ends before
 * parsing anything.
 */
#include "social/network/QMCompensation.h"

#include "core/App.h"
#include "engine/io/JsonRecord.h"
#include "menus/KDMessageBox.h"
#include "social/network/QMNetwork.h"
#include "social/network/QMRemoteConfig.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr const char* NoCompensation = "-1";

/// The coins are saved before the mark is set, so that a crash in between cannot lose them.
void take(const QMCompensation& compensation) {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    Log::info("[compensation] get coin:{}", compensation.coinAmount);
    app.itemStore->grant(ItemIndex::Coin, compensation.coinAmount);
    app.saveGame();
    // The gift's id is itself the preference key, and `offer` tests it for 1, so a second gift
    // needs an id of its own.
    Preferences::setInt(compensation.id, 1);
}

} // namespace

void QMCompensation::Show() {
    offer(QMRemoteConfig::StringForKey(QMRemoteKey::compensation, NoCompensation));
}

void QMCompensation::offer(std::string_view json) {
    Log::info("[compensation] json:{}", json);
    if (json == NoCompensation)
        return;

    QMCompensation offered;
    JsonReader reader(false);
    reader.read(parseJson(json), offered);
    if (!reader.problem().empty())
        return Log::info("[compensation] exception:{}", reader.problem());
    if (offered.did != QMNetwork::app().did)
        return Log::info("[compensation] target did:{}, but my did:{}", offered.did, QMNetwork::app().did);
    if (Preferences::getInt(offered.id) == 1)
        return Log::info("[compensation] has gotten it and id is:{}", offered.id);

    QuellmoorGame& app = *QuellmoorGame::Instance;
    // The callback holds a copy of `offered`, because the local is gone by the time the player
    // answers.
    app.MessageBox->ShowMessageBox(offered.title, offered.content, "OK", "", {app, [offered] { take(offered); }}, true,
                                   false);
}

} // namespace Tarvend::Quellmoor
