#pragma once

#include "helpers/Engine.h"

#include "engine/io/Files.h"

#include <filesystem>

namespace Tarvend {

/// Mirrors the engine's log into a file, record by record, and keeps the previous run's file beside it.
/// Its object outlives every scene.
class KDLogHandler : public Component {
public:
    static constexpr const char* LOGFILENAME = "vantor.log";
    static constexpr const char* LASTLOGFILENAME = "vantor_last.log";
    /// A file that has grown beyond this is begun afresh.
    static constexpr std::uintmax_t MaxFileSize = 5 << 20;

    static inline Ref<KDLogHandler> Instance;

    Event<const Log::Entry&> OnCatchLog;

    static std::filesystem::path GetLogDir();
    static std::filesystem::path GetCurrentLogPath() { return GetLogDir() / LOGFILENAME; }
    static std::filesystem::path GetLastLogPath() { return GetLogDir() / LASTLOGFILENAME; }
    static std::string_view GetLogTag(Log::Kind logType);

    /// Makes the handler when there is none, and starts this run's file. The title calls it before "Main" is built,
    /// whose builders may already have something to say, such as that the preferences were damaged.
    static void StartForThisRun();

    /// Does nothing while a file is open.
    void StartSaveLogToFile();
    void StopSaveLogToFile();

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { StopSaveLogToFile(); }

    void HandleLog(const Log::Entry& entry);
    void WritrLogToFile(std::string_view record);

    engine::Files::AppendedFile m_LogStreamWriter;
};

} // namespace Tarvend
