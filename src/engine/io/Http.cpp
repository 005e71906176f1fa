/*
 * Runs HTTP requests side by side on one curl multi handle. `get`, `post`, `put` and `remove` go
 * through `start`, which builds a `Transfer` that joins the session's pool; no bytes move until
 * `poll` drives the pool through `advance`. Curl then hands the body to `receive` piece by piece,
 * and `finish` settles the response and marks it done. The `Request` copies own the transfer,
 * while the session and curl merely point to it.
 */
#include "engine/io/Http.h"

#include "engine/base/Log.h"
#include "engine/base/RunLocal.h"
#include "engine/io/Clock.h"
#include "engine/io/Codec.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace engine::Http {
namespace {

constexpr long MostRedirects = 5;
// Shared by all the requests that one `poll` waits for, not granted to each.
constexpr auto SimulatedPatience = std::chrono::seconds(3);

using Pool = std::shared_ptr<CURLM>;

struct Session {
    Pool pool{curl_multi_init(), curl_multi_cleanup};
    // Weak, so that this list does not keep a request going whose last copy is gone.
    std::vector<std::weak_ptr<Transfer>> fresh; ///< Started since the last poll.
};

RunLocal<Session> session;

} // namespace

class Transfer {
public:
    // Having a body, even an empty one, is what decides here: such a request follows no redirect
    // and sends the headers below. Curl keeps `this` for its callbacks, so the object must stay at
    // one address.
    Transfer(const char* method, const std::string& url, std::optional<std::string> body, const char* contentType,
             const Options& options)
        : _maxBodySize(options.maxBodySize), _where(url.substr(0, url.find('?'))) {
        set(CURLOPT_URL, url.c_str());
        set(CURLOPT_DEFAULT_PROTOCOL, "https");
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, long{!body});
        set(CURLOPT_MAXREDIRS, MostRedirects);
        set(CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_FORBID_REUSE, 1L); // An idle connection would hold up a server that is stopping.
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutSeconds * 1000.0f));
        // An answer that says it is larger than the game takes is refused before its body comes.
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_maxBodySize));
        set(CURLOPT_CUSTOMREQUEST, method);
        set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_PRIVATE, this);
        if (body) {
            // "Expect:" without a value stops curl from asking the server's leave before it sends
            // a large body. Curl does not copy the list, so it lives until the destructor. The
            // size is set before the body is copied, or curl would stop at the first zero byte.
            _headers = curl_slist_append(curl_slist_append(nullptr, contentType), "Expect:");
            set(CURLOPT_HTTPHEADER, _headers);
            set(CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
            set(CURLOPT_COPYPOSTFIELDS, body->data());
        }
        curl_multi_add_handle(_pool.get(), _handle);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // The handle must leave the pool before it is cleaned up, and the headers go last because the
    // handle refers to them. For a request under way, this is the cancelling.
    ~Transfer() {
        curl_multi_remove_handle(_pool.get(), _handle);
        curl_easy_cleanup(_handle);
        curl_slist_free_all(_headers);
    }

    // An answer such as 404 is still a whole one: it gets its status and no error. On a failure
    // the response is replaced, which drops the part of the body that came and leaves the status
    // at 0.
    void finish(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(_handle, CURLINFO_RESPONSE_CODE, &status);
        if (result == CURLE_OK) {
            response.status = static_cast<int>(status);
        } else if (result == CURLE_FILESIZE_EXCEEDED || _tooLarge) {
            response = {.error = fmt::format("the answer has more than the {} bytes that it may have", _maxBodySize)};
            Log::warning("[DATA] The answer from {} has more than the {} bytes that the game takes, refused", _where,
                         _maxBodySize);
        } else {
            response = {.error = curl_easy_strerror(result), .timedOut = result == CURLE_OPERATION_TIMEDOUT};
        }
        done = true;
    }

    Response response;
    bool done = false;

private:
    template <class Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(_handle, option, value);
    }

    /// Taking less than was offered ends the transfer.
    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* context) {
        auto& self = *static_cast<Transfer*>(context);
        // Counted here too, since an answer need not state its size beforehand. With a limit of 10
        // and 8 bytes held, 2 more are taken and 3 are refused.
        if (self.response.body.size() + count > self._maxBodySize) {
            // Curl reports the refusal as a mere write error; this tells `finish` the reason.
            self._tooLarge = true;
            return 0;
        }
        self.response.body.append(bytes, count);
        return count;
    }

    // A share of its own, so that the pool outlasts the session for as long as a transfer has to
    // leave it.
    Pool _pool = session->pool;
    CURL* _handle = curl_easy_init();
    curl_slist* _headers = nullptr;
    std::size_t _maxBodySize;
    std::string _where; ///< The address without its query, which may hold a secret.
    bool _tooLarge = false;
};

namespace {

template <class... Args>
Request start(Args&&... args) {
    auto transfer = std::make_shared<Transfer>(std::forward<Args>(args)...);
    session->fresh.push_back(transfer);
    return Request(std::move(transfer));
}

void advance(CURLM* pool) {
    int remaining = 0;
    curl_multi_perform(pool, &remaining);
    // One call may complete several transfers, so the queue is emptied. The pointer that comes
    // back is the `this` stored by the constructor, and it is alive, as a destroyed transfer has
    // left the pool.
    while (const CURLMsg* message = curl_multi_info_read(pool, &remaining)) {
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        transfer->finish(message->data.result);
    }
}

} // namespace

bool Request::done() const {
    return _transfer->done;
}

const Response& Request::response() const {
    return _transfer->response;
}

Request get(const std::string& url, const Options& options) {
    return start("GET", url, std::nullopt, nullptr, options);
}

Request post(const std::string& url, const Form& form, const Options& options) {
    return start("POST", url, encodeForm(form), "Content-Type: application/x-www-form-urlencoded", options);
}

Request put(const std::string& url, std::string body, const Options& options) {
    return start("PUT", url, std::move(body), "Content-Type: application/octet-stream", options);
}

Request remove(const std::string& url, const Options& options) {
    return start("DELETE", url, std::nullopt, nullptr, options);
}

std::string encodeForm(const Form& form) {
    std::string text;
    // Each pair adds at least "=", so only the first finds the text empty and goes without "&".
    for (const auto& [key, value] : form)
        text += (text.empty() ? "" : "&") + Codec::percentEncode(key) + '=' + Codec::percentEncode(value);
    return text;
}

void poll() {
    CURLM* pool = session->pool.get();
    // Taken out of the session, so that a request is waited for in one poll at most; a slower one
    // moves on with later polls.
    const auto fresh = std::exchange(session->fresh, {});
    // A request dropped in the meantime counts as settled.
    const auto isPending = [](const std::weak_ptr<Transfer>& weak) { return !weak.expired() && !weak.lock()->done; };
    const auto deadline = std::chrono::steady_clock::now() + SimulatedPatience;

    advance(pool);
    while (Clock::isSimulated() && std::ranges::any_of(fresh, isPending) &&
           std::chrono::steady_clock::now() < deadline) {
        constexpr int PollMilliseconds = 20;
        // Sleeps until a socket stirs or the time is up, instead of spinning.
        curl_multi_poll(pool, nullptr, 0, PollMilliseconds, nullptr);
        advance(pool);
    }
}

} // namespace engine::Http
