#pragma once

#include <map>
#include <optional>
#include <string>

namespace device {

/// The publisher's analytics reporter. Configurations and properties are JSON texts.
class Reporter {
public:
    virtual ~Reporter() = default;

    virtual void KDInitialize(std::string_view platform, const std::optional<std::string>& configuration) = 0;
    virtual void KDReportEventWithProperties(std::string_view platform, std::string_view event,
                                             const std::optional<std::string>& properties) = 0;
};

/// The game-analytics service.
class GameAnalytics {
public:
    enum class Progression { Start = 1, Complete, Fail };

    virtual ~GameAnalytics() = default;

    virtual void Initialize() = 0;
    virtual void NewProgressionEvent(Progression status, std::string_view name, std::optional<int> score = {}) = 0;
    virtual void NewDesignEvent(std::string_view name, float value = 1.0f) = 0;
    virtual void NewResourceEvent(int flowType, std::string_view currency, float amount, std::string_view itemType,
                                  std::string_view itemId) = 0;
};

/// The install-attribution service.
class Attribution {
public:
    virtual ~Attribution() = default;

    virtual void start(std::string_view key, std::string_view appId, std::string_view callbackObject) = 0;
    /// Of this installation.
    virtual std::string id() const = 0;
    virtual void trackRichEvent(std::string_view name, const std::map<std::string, std::string>& values) = 0;
};

/// On the desktop, all three write to the journal and nowhere else.
Reporter& reporter();
GameAnalytics& gameAnalytics();
Attribution& attribution();

} // namespace device
