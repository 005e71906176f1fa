#pragma once

#include "engine/io/Http.h"
#include "social/network/DownloadObject.h"
#include "social/network/ServerResponse.h"

#include <list>

namespace Tarvend::Quellmoor {

/// The game's only client of its own server: requests, a queue of downloads, and uploads. It outlasts scene loads.
///
///     ServerResponse response;
///     co_await KDWebRequestManager::Instance->RequestLeaderBoard_Co(response);
///
/// A response must outlive its request. Failures show only in its state, never as a throw or a message.
class KDWebRequestManager : public Component {
public:
    /// The rows of the event's leaderboard that the game asks for, and shows.
    static constexpr std::size_t RankListLength = 50;

    /// Gives the fields for each attempt, so that the one after a new login carries the new token.
    using FormBuilder = std::function<Http::Form()>;
    static constexpr int DefaultTimeout = -1;

    static inline Ref<KDWebRequestManager> Instance;

    int m_DefaultConnectTimeout = 10; ///< Seconds of game time.
    bool m_Stable = true;             ///< False during a request.

    // KDWebRequestManager/Requests.cpp

    Routine AutoLogin_Co(ServerResponse& response);
    Routine RequestForCompensate_Co(ServerResponse& response);
    Routine RequestLeaderBoard_Co(ServerResponse& response);
    Routine RequestSyncLeaderboardData(int star, int level, int score, ServerResponse& response);
    Routine UpdatePlayerProfile_Co(std::string nickName, std::string avatar, ServerResponse& response);
    /// Sends the event's score without waiting. It gets there whatever becomes of the caller.
    void sendEventScore(int star, int level, int score);

    /// Three attempts at most, and one more after a new login when the token has lapsed. Without a form it is a GET.
    Routine Request_Co(std::string requestName, FormBuilder form, ServerResponse& response,
                       int timeOut = DefaultTimeout, bool onlyAllowRetryOnNetworkError = true);
    Routine SendHTTPRequest_Co(std::string url, FormBuilder form, int timeoutSeconds, ServerResponse& response);

    // KDWebRequestManager/Transfers.cpp

    /// Every download that ends, well or badly. For a file that is on disk already, it is raised within the call.
    Event<const DownloadObject&> OnDownloadFinished;

    /// False when the address or the file name is refused, and no event will follow.
    bool EnqueueToDownload(std::string url, std::string name, std::string format, Ref<Object> receiver,
                           std::string subdirectoryRelativeToPersistentDataPath, bool prior);
    /// Moves a waiting download to the front. False when none has this address.
    bool LetItPrior(std::string_view url);
    /// Asks `url` for an address, and sends the file there. Nothing reports the end.
    void UploadFile(std::string fileNameOnServer, std::filesystem::path localFileName, std::string url);

private:
    using Queue = std::list<DownloadObject>;

    void onCreate() override { Instance = this; }
    void onDisable() override;
    void onUpdate() override;

    Routine sendEventScore_Co(int star, int level, int score);

    Queue::iterator firstWaiting();
    Routine download_Co();
    void report(const DownloadObject& download) const;
    Routine upload_Co(std::string fileNameOnServer, std::filesystem::path localFileName, std::string url);

    Queue m_DownloadingQueue; // While a download runs, it is the head.
    bool m_IsDownloading = false;
};

} // namespace Tarvend::Quellmoor
