#include "core/KDLogHandler.h"

#include "engine/io/Clock.h"
#include "engine/io/Files.h"

namespace Tarvend {

std::filesystem::path KDLogHandler::GetLogDir() {
    return Files::dataFolder() / "VantorLogs";
}

std::string_view KDLogHandler::GetLogTag(Log::Kind logType) {
    switch (logType) {
    case Log::Kind::Info: return "I/Vantor ";
    case Log::Kind::Warning: return "W/Vantor ";
    case Log::Kind::Error:
    case Log::Kind::Fault: return "E/Vantor ";
    }
    return "N/Vantor ";
}

void KDLogHandler::onCreate() {
    object().keepAcrossLoads();
    Instance = this;
}

void KDLogHandler::onEnable() {
    Log::listeners().addOnce(this, &KDLogHandler::HandleLog);
}

void KDLogHandler::onDisable() {
    Log::listeners().remove(this, &KDLogHandler::HandleLog);
}

void KDLogHandler::StartForThisRun() {
    if (!Instance)
        Object::create("KDLogHandler").add<KDLogHandler>();
    Instance->StartSaveLogToFile();
}

void KDLogHandler::StartSaveLogToFile() {
    if (m_LogStreamWriter.isOpen())
        return;
    Files::rotate(GetCurrentLogPath(), GetLastLogPath());
    if (const Files::Outcome opened = m_LogStreamWriter.open(GetCurrentLogPath(), true); !opened)
        Log::error("Create log file failed: {}", opened.error);
}

void KDLogHandler::StopSaveLogToFile() {
    Log::listeners().remove(this, &KDLogHandler::HandleLog);
    m_LogStreamWriter.close();
}

void KDLogHandler::HandleLog(const Log::Entry& entry) {
    if (m_LogStreamWriter.isOpen())
        WritrLogToFile(fmt::format("{}{}: {}\n{}\n", GetLogTag(entry.kind), Clock::now().format("MM-dd HH:mm:ss.fff"),
                                   entry.message, entry.origin));
    OnCatchLog(entry);
}

void KDLogHandler::WritrLogToFile(std::string_view record) {
    if (m_LogStreamWriter.size() > MaxFileSize)
        static_cast<void>(m_LogStreamWriter.open(GetCurrentLogPath(), true)); // Else no more is kept.
    m_LogStreamWriter.append(record); // A disk that is full may have room for the next.
}

} // namespace Tarvend
