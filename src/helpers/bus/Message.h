#pragma once

#include "helpers/Engine.h"

namespace Tarvend {

/// What a message carries. Each message id says which fields it uses.
struct MsgData {
    Ref<Tracked> ov1{};
    Ref<Tracked> ov2{};
    int iv = 0; ///< An amount or an index.
    float fv1 = 0.0f;
    float fv2 = 0.0f;
    bool bv = false;
};

/// A command or a piece of news on the bus. A handler must not keep it.
struct Message {
    int id = 0;
    Ref<Tracked> sender{};
    MsgData data{};
    bool inUse = false;
};

/// A message id as scene wiring holds it: `EventAsset{GameEvents::PauseGame}`.
struct EventAsset {
    int eventId = -1;

    static EventAsset createInstance() { return {}; }
    explicit operator bool() const { return eventId >= 0; }
    bool operator==(const EventAsset&) const = default;
};

/// Related message ids, kept together for the authoring tools.
struct EventAssetCollection {
    int listIdx = 0;
    std::string targetNamespace = "Tarvend";
    std::vector<EventAsset> eventTypes;

    static EventAssetCollection createInstance() { return {}; }
};

} // namespace Tarvend
