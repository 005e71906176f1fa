/*
 * Replaces the analytics and attribution services on the desktop with ones that write each
 * reported event to the journal, under a service name and the name of the method called. The
 * classes keep no state of their own, so calls may come in whatever order, and an event does not
 * depend on an earlier initialization. The one value handed back, the attribution id, is derived
 * from the device id.
 */
#include "device/Analytics.h"
#include "device/Journal.h"
#include "device/desktop/DeviceId.h"
#include "engine/base/RunLocal.h"
#include "engine/io/Codec.h"
#include "engine/io/JsonRecord.h"

namespace device {

using namespace engine;

namespace {

class JournalReporter final : public Reporter {
public:
    void KDInitialize(std::string_view platform, const std::optional<std::string>& configuration) override {
        // The configuration key is in the entry even when no configuration was given.
        Journal::record("reporter", "KDInitialize",
                        {{"platform", platform}, {"configuration", configuration.value_or("")}});
    }

    void KDReportEventWithProperties(std::string_view platform, std::string_view event,
                                     const std::optional<std::string>& properties) override {
        Journal::record("reporter", "KDReportEventWithProperties",
                        {{"platform", platform}, {"event", event}, {"properties", properties.value_or("")}});
    }
};

class JournalGameAnalytics final : public GameAnalytics {
public:
    void Initialize() override { Journal::record(Service, "Initialize"); }

    void NewProgressionEvent(Progression status, std::string_view name, std::optional<int> score) override {
        // The journal gets the enumerator's number, so reordering Progression would change the
        // meaning of entries already written.
        const int code = static_cast<int>(status);
        // An entry without a score has no such key, which keeps it apart from a score of 0.
        if (score)
            Journal::record(Service, "NewProgressionEvent", {{"status", code}, {"name", name}, {"score", *score}});
        else
            Journal::record(Service, "NewProgressionEvent", {{"status", code}, {"name", name}});
    }

    void NewDesignEvent(std::string_view name, float value) override {
        Journal::record(Service, "NewDesignEvent", {{"name", name}, {"value", value}});
    }

    void NewResourceEvent(int flowType, std::string_view currency, float amount, std::string_view itemType,
                          std::string_view itemId) override {
        Journal::record(Service, "NewResourceEvent",
                        {{"flowType", flowType},
                         {"currency", currency},
                         {"amount", amount},
                         {"itemType", itemType},
                         {"itemId", itemId}});
    }

private:
    static constexpr const char* Service = "gameAnalytics";
};

class JournalAttribution final : public Attribution {
public:
    void start(std::string_view key, std::string_view appId, std::string_view callbackObject) override {
        // The callback object's name is only recorded; nothing is called back from here.
        Journal::record("attribution", "start", {{"key", key}, {"appId", appId}, {"callbacks", callbackObject}});
    }

    // Computed anew at each call from a fixed text and the device id, so it stays the same as long
    // as the device id does. The 16 bytes of the digest make 32 hex digits.
    std::string id() const override { return Codec::toHex(Codec::hmacMd5("attribution", deviceId())); }

    void trackRichEvent(std::string_view name, const std::map<std::string, std::string>& values) override {
        // The map is flattened into one JSON text, so the entry holds a single string however many
        // values the event has.
        Journal::record("attribution", "trackRichEvent", {{"name", name}, {"values", toText(toJson(values))}});
    }
};

} // namespace

Reporter& reporter() {
    static RunLocal<JournalReporter> instance;
    return *instance;
}

GameAnalytics& gameAnalytics() {
    static RunLocal<JournalGameAnalytics> instance;
    return *instance;
}

Attribution& attribution() {
    static RunLocal<JournalAttribution> instance;
    return *instance;
}

} // namespace device
