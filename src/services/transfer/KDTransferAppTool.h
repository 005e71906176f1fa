#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {
struct GameSave;
}

namespace Tarvend::Quellmoor::inline Services {

/// Makes the record the player's, writes it and restarts the game, so that nothing goes on with the old one.
void restartWith(GameSave save);

/// Accepts, once, the saved game that the older app hands over.
class KDTransferAppTool : public Component {
public:
    static constexpr std::string_view RecordType = "Tarvend.Quellmoor.GameSave";

    static KDTransferAppTool& Instance();

    /// Only logs whether a transfer is on offer.
    void CheckAppTransfer();
    /// Takes over the record and restarts the game. The text is the Base64 of two blocks, each led by its length in
    /// four little-endian bytes: `RecordType`, then the record as a save file holds it. Any other text is ignored.
    void Base64ToGameSaveStr(std::string_view text);

private:
    static inline Ref<KDTransferAppTool> _instance;
};

} // namespace Tarvend::Quellmoor::inline Services
