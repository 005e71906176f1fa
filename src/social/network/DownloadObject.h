#pragma once

#include "helpers/Engine.h"

#include <filesystem>

namespace Tarvend::Quellmoor {

/// One file to fetch into the data folder and, once that has ended, what came of it.
struct DownloadObject {
    bool DownloadResult = false;
    std::string URL;
    std::string Name; ///< Of the file. Listeners know their own download by it.
    std::string Format;
    std::string Bytes; ///< Of a picture, and of any file that was on disk already.
    std::string SubdirectoryRelativeToPersistentDataPath;
    bool Prior = false;
    bool IsDownloading = false;
    Ref<Object> DownloadReceiver; ///< Without one, the download is not reported.
    std::int64_t ResponseCode = 0;

    bool isPicture() const { return Format == "jpg" || Format == "png"; }
    /// Whether the store answered that it holds no such file. One that lists nothing says so with 403.
    bool foundNothing() const { return ResponseCode == 403 || ResponseCode == 404; }
    std::filesystem::path localPath() const;
};

} // namespace Tarvend::Quellmoor
