/*
 * Fetches files into the data folder one at a time and uploads single files. EnqueueToDownload
 * answers from disk when it can and otherwise queues the file; onUpdate starts download_Co
 * whenever none is running, and that routine fetches the head, stores it and reports the outcome.
 * The head stays in the queue during its request, and m_IsDownloading tells the other methods to
 * leave it in place. Uploads bypass the queue: each first asks for a target address and then puts
 * the file there.
 */
#include "core/Constants.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "social/network/Addresses.h"
#include "social/network/KDWebRequestManager.h"
#include "social/network/Replies.h"

#include <nlohmann/json.hpp>

namespace Tarvend::Quellmoor {

namespace {

constexpr float DownloadTimeout = 10.0f;

using Addresses::withoutQuery;

/// Writes what has arrived to its file. Gives the reason when that fails.
std::string store(DownloadObject& download, const std::string& body) {
    if (!download.isPicture()) { // Then it is JSON, which is read back as such.
        Log::info("[WebRequest]: Download file succeed: {}", download.Name);
        return writeJsonFile(download.localPath(), body).error;
    }
    Log::error("[KDWebRequest]: Downloading success {},{}", download.Name, withoutQuery(download.URL));
    // Pictures are decoded and encoded again in their own format, so the file holds this result
    // and not the bytes received. A body that cannot be decoded leaves Bytes empty, which the next
    // check turns into a failure.
    if (const Sprite picture = Sprite::decode(body, {}, Constants::LargestPortraitSide))
        download.Bytes = download.Format == "jpg" ? picture.encodeJpeg() : picture.encodePng();
    if (download.Bytes.empty()) {
        Log::error("[KDWebRequest]: download failed, the size of data is zero.URL: {}", withoutQuery(download.URL));
        return "not a picture";
    }
    // EnqueueToDownload takes any readable file at this path for a finished download, so a
    // half-written one must not appear here.
    return Files::writeAtomically(download.localPath(), download.Bytes).error;
}

} // namespace

std::filesystem::path DownloadObject::localPath() const {
    return Files::dataFolder() / SubdirectoryRelativeToPersistentDataPath / Name;
}

void KDWebRequestManager::onDisable() {
    // Comes before the clearing, since a running download expects its entry at the head of the
    // queue.
    stopRoutines();
    OnDownloadFinished.clear();
    m_DownloadingQueue.clear();
    // The stopped routine can no longer lower this flag, and while it is up onUpdate starts
    // nothing.
    m_IsDownloading = false;
}

void KDWebRequestManager::onUpdate() {
    if (!m_IsDownloading && !m_DownloadingQueue.empty())
        startRoutine(download_Co());
}

bool KDWebRequestManager::EnqueueToDownload(std::string url, std::string name, std::string format, Ref<Object> receiver,
                                            std::string subdirectoryRelativeToPersistentDataPath, bool prior) {
    if (!Addresses::isDownloadable(url)) {
        Log::error("Invalid texture url was passed to osTextureDownloader, url is  {}", withoutQuery(url));
        return false;
    }
    // The name becomes part of a path on disk, so it is checked before localPath is used.
    if (!Files::isPlainName(name)) {
        Log::error("[KDWebRequest]: refused the file name {}", name);
        return false;
    }

    DownloadObject download{.URL = std::move(url),
                            .Name = std::move(name),
                            .Format = std::move(format),
                            .SubdirectoryRelativeToPersistentDataPath =
                                std::move(subdirectoryRelativeToPersistentDataPath),
                            .Prior = prior,
                            .DownloadReceiver = receiver};
    // Only the file's presence counts, not its age or address, so a stored file is not fetched
    // again while it can be read. No request is made, and ResponseCode stays 0 in the report.
    if (auto content = Files::read(download.localPath())) {
        download.DownloadResult = true;
        download.Bytes = std::move(*content);
        report(download);
        return true;
    }

    if (const auto twin = std::ranges::find(m_DownloadingQueue, download.URL, &DownloadObject::URL);
        twin != m_DownloadingQueue.end()) {
        if (twin->IsDownloading || !twin->Prior) {
            if (!twin->DownloadReceiver) // Or the newcomer would wait for a report that is never made.
                twin->DownloadReceiver = receiver;
            return true;
        }
        m_DownloadingQueue.erase(twin);
    }
    // A prior download goes ahead of everything that waits, earlier prior ones included. With A
    // running and B waiting, prior C gives A, C, B, and prior D after it gives A, D, C, B.
    m_DownloadingQueue.insert(prior ? firstWaiting() : m_DownloadingQueue.end(), std::move(download));
    return true;
}

bool KDWebRequestManager::LetItPrior(std::string_view url) {
    const auto found = std::ranges::find(m_DownloadingQueue, url, &DownloadObject::URL);
    if (found == m_DownloadingQueue.end())
        return false;
    // A running download is left alone and still counts as found. The splice relinks the entry
    // without copying it, and does nothing if it is first already.
    if (!found->IsDownloading)
        m_DownloadingQueue.splice(firstWaiting(), m_DownloadingQueue, found);
    return true;
}

KDWebRequestManager::Queue::iterator KDWebRequestManager::firstWaiting() {
    // The flag counts as 0 or 1, which steps over the running head. It may be up only while that
    // head is in the queue, or this would step past the end of an empty list.
    return std::next(m_DownloadingQueue.begin(), m_IsDownloading);
}

Routine KDWebRequestManager::download_Co() {
    if (m_DownloadingQueue.empty()) {
        Log::error("[KDWebRequest]: Downloading queue is empty, this should not happen");
        co_return;
    }
    if (m_DownloadingQueue.front().URL.empty()) {
        Log::error("[KDWebRequest]: download url is null, URL");
        DownloadObject download = std::move(m_DownloadingQueue.front());
        m_DownloadingQueue.pop_front();
        download.DownloadResult = false;
        co_return report(download);
    }
    // Both marks are set before the wait, as further calls can reach the queue in the meantime:
    // one keeps onUpdate from starting a second download, the other keeps this entry from being
    // moved or replaced.
    m_IsDownloading = m_DownloadingQueue.front().IsDownloading = true;
    const Http::Request request = Http::get(m_DownloadingQueue.front().URL, {.timeoutSeconds = DownloadTimeout});
    co_await waitUntil([&] { return request.done(); });

    // Off the queue first, so that it goes on whatever a listener does.
    DownloadObject download = std::move(m_DownloadingQueue.front());
    m_DownloadingQueue.pop_front();
    // Lowered together with the pop and before the report, since a listener may enqueue again from
    // within the event and firstWaiting needs the flag to match the queue.
    m_IsDownloading = download.IsDownloading = false;

    const Http::Response& response = request.response();
    // An empty text means success. A good reply can still fail here, if it is no picture or cannot
    // be written.
    const std::string error = response.ok() ? store(download, response.body) : Replies::errorOf(response);
    download.ResponseCode = response.status;
    download.DownloadResult = error.empty();
    if (!download.DownloadResult) {
        // Leaves nothing behind that a later EnqueueToDownload would mistake for the finished
        // file.
        Files::remove(download.localPath());
        Log::error("[KDWebRequest]: Download failed, result is: {},{},{}", response.status, error,
                   download.localPath().string());
    }
    report(download);
}

void KDWebRequestManager::report(const DownloadObject& download) const {
    // The receiver only decides whether the event is raised. Every listener gets it, so each has
    // to recognise its own download.
    if (download.DownloadReceiver)
        OnDownloadFinished(download);
}

void KDWebRequestManager::UploadFile(std::string fileNameOnServer, std::filesystem::path localFileName,
                                     std::string url) {
    startRoutine(upload_Co(std::move(fileNameOnServer), std::move(localFileName), std::move(url)));
}

// The parameters are taken by value because the routine goes on after UploadFile has returned.
Routine KDWebRequestManager::upload_Co(std::string fileNameOnServer, std::filesystem::path localFileName,
                                       std::string url) {
    Log::error("[WebRequest]: Upload {}", fileNameOnServer);
    const Http::Request presign = Http::post(url, {{"client_id", Settings::text("server.clientId")},
                                                   {"filename", fileNameOnServer},
                                                   {"statype", "file"},
                                                   {"ext", "txt"}});
    co_await waitUntil([&] { return presign.done(); });
    const Http::Response& grant = presign.response();
    if (!grant.ok()) {
        Log::error("[WebRequest]: Get upload url failed: {}, {}", Replies::errorOf(grant), grant.status);
        co_return;
    }
    const std::string target = Replies::asText(Replies::member(parseJson(grant.body), "/data/file"));
    Log::info("[WebRequest]: get upload url success: {}, {}", grant.status, Addresses::masked(target));
    // Without a target in the reply there is nowhere to send the file, so the upload ends here.
    if (target.empty())
        co_return;

    // Read only once an address has been granted, so the content sent is that of this moment and
    // not of the call to UploadFile.
    const auto content = Files::read(localFileName);
    if (!content) {
        Log::error("[WebRequest]:failed ,cannot read {}", localFileName.string());
        co_return;
    }
    const Http::Request put = Http::put(target, *content);
    co_await waitUntil([&] { return put.done(); });
    if (put.response().ok())
        Log::info("[WebRequest]: success ,{}", content->size());
    else
        Log::error("[WebRequest]:failed ,{}", Replies::errorOf(put.response()));
}

} // namespace Tarvend::Quellmoor
