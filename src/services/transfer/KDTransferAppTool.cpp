/*
 * Takes in a saved game as Base64 text and makes it the current one. The text is decoded, cut into
 * a type block and a record block, parsed from JSON and handed to restartWith. A flag in the
 * preferences is checked before the text is read and set after a takeover, so later texts are
 * ignored, while a refused text leaves the flag unset.
 */
#include "services/transfer/KDTransferAppTool.h"

#include "core/App.h"
#include "core/save/BinaryHelper.h"
#include "device/Phone.h"
#include "engine/io/Settings.h"
#include "services/PersistentComponent.h"
#include "services/analytics/ReportSensor.h"
#include "social/network/QMRemoteConfig.h"

namespace Tarvend::Quellmoor::inline Services {

namespace {

constexpr const char* TransferredKey = "alreadyTransferData";
// 1,048,576 characters, measured on the Base64 text, so that a longer one is refused before any
// decoding.
constexpr std::size_t LongestText = 1 << 20;

bool alreadyTransferred() {
    return Preferences::getInt(TransferredKey) == 1;
}

/// Takes one block off the front. None when its declared length exceeds the bytes there are.
std::optional<std::string_view> takeBlock(std::string_view& bytes) {
    std::uint32_t length = 0;
    const std::size_t start = BinaryHelper::read(bytes, length, 0);
    // A start of 0 means that no length could be read. The length is compared with the bytes left
    // after it: of 10 bytes, 4 hold the length, so a declared 6 passes and 7 is refused.
    if (start == 0 || length > bytes.size() - start)
        return {};
    // A view, not a copy: it is valid only as long as the decoded stream in readRecord.
    const std::string_view block = bytes.substr(start, length);
    bytes.remove_prefix(start + length);
    return block;
}

std::optional<GameSave> readRecord(std::string_view text) {
    const auto stream = text.size() <= LongestText ? BinaryHelper::fromBase64(text) : std::nullopt;
    if (!stream)
        return {};
    std::string_view rest = *stream;
    // A missing block also compares unequal, so this covers both a broken and a foreign type.
    if (takeBlock(rest) != KDTransferAppTool::RecordType)
        return {};
    const auto fields = takeBlock(rest);
    // Bytes left over after the second block make the whole text invalid.
    return fields && rest.empty() ? LocalSaveGame::fromJson(*fields) : std::nullopt;
}

void logOffer(const char* check, const char* remoteKey) {
    const int offered = QMRemoteConfig::IntForKey(remoteKey, 0);
    Log::info("[Update App] {} isCheck：{}", check, offered);
    if (offered == 1)
        Log::info("[Update App] {} a transfer is on offer", check);
}

} // namespace

void restartWith(GameSave save) {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    // The record must be in place before saveGame, or the old one would be written, and saved
    // before the restart.
    app.applyNewGameSave(std::move(save));
    app.saveGame();
    app.RestartGame();
}

KDTransferAppTool& KDTransferAppTool::Instance() {
    return persistentComponent(_instance, "KDTransferAppTool");
}

void KDTransferAppTool::CheckAppTransfer() {
    const std::string packageId = device::phone().packageId();
    Log::info("[identifier] {}", packageId);
    // Under any other package id the flag plays no part; under the new one, a finished transfer
    // silences the offer.
    if (packageId != Settings::text("transfer.newPackageId"))
        logOffer("CheckAppUpdateState", QMRemoteKey::old_data_transfer_enable);
    else if (!alreadyTransferred())
        logOffer("CheckOldAppTransfer", QMRemoteKey::new_data_transfer_enable);
}

void KDTransferAppTool::Base64ToGameSaveStr(std::string_view text) {
    auto save = alreadyTransferred() ? std::nullopt : readRecord(text);
    if (!save)
        return;
    restartWith(std::move(*save));
    Preferences::setInt(TransferredKey, 1);
    ReportSensor::SensorReportAppTransfer("1");
    Log::info("[Update App] AlertSuccessTransfer");
}

} // namespace Tarvend::Quellmoor::inline Services
