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
    if (m_LogStreamWriter.is_open())
        return;
    try {
        std::filesystem::create_directories(GetLogDir());
        std::filesystem::remove(GetLastLogPath());
        if (Files::exists(GetCurrentLogPath()))
            std::filesystem::rename(GetCurrentLogPath(), GetLastLogPath());
        m_LogStreamWriter.open(GetCurrentLogPath(), std::ios::binary);
        if (!m_LogStreamWriter)
            throw std::system_error(errno, std::generic_category());
    } catch (const std::system_error& failure) {
        Log::error("Create log file failed: {}", failure.what());
    }
}

void KDLogHandler::StopSaveLogToFile() {
    Log::listeners().remove(this, &KDLogHandler::HandleLog);
    if (m_LogStreamWriter.is_open() && !m_LogStreamWriter.rdbuf()->close())
        Log::error("KDLogHandler StreamWriter Close exception: {}", std::generic_category().message(errno));
}

void KDLogHandler::HandleLog(const Log::Entry& entry) {
    if (m_LogStreamWriter.is_open())
        WritrLogToFile(fmt::format("{}{}: {}\n{}\n", GetLogTag(entry.kind), Clock::now().format("MM-dd HH:mm:ss.fff"),
                                   entry.message, entry.origin));
    OnCatchLog(entry);
}

void KDLogHandler::WritrLogToFile(std::string_view record) {
    m_LogStreamWriter.clear(); // A disk that was full may have room again.
    if (m_LogStreamWriter.tellp() > static_cast<std::streamoff>(MaxFileSize)) {
        m_LogStreamWriter.close();
        m_LogStreamWriter.open(GetCurrentLogPath(), std::ios::binary);
    }
    m_LogStreamWriter << record << std::flush;
}

} // namespace Tarvend
