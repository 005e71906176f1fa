#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

/// Requests that never block a frame. Only http and https are spoken, redirects included, and certificates are
/// verified.
namespace engine::Http {

using Form = std::vector<std::pair<std::string, std::string>>;

struct Options {
    float timeoutSeconds = 30.0f; ///< Of real time.
    std::size_t maxBodySize = 8 << 20;
};

struct Response {
    int status = 0; ///< 0 when no whole answer came.
    std::string body;
    std::string error; ///< Why no whole answer came.
    bool timedOut = false;

    bool ok() const { return status >= 200 && status < 300; }
};

class Transfer;

/// A request under way. It is done on a later frame at the earliest, and is cancelled when its last copy goes.
///
///     const Http::Request request = Http::get(address);
///     co_await waitUntil([&] { return request.done(); });
class Request {
public:
    explicit Request(std::shared_ptr<Transfer> transfer) : _transfer(std::move(transfer)) {}

    bool done() const;
    /// Complete once the request is done.
    const Response& response() const;

private:
    std::shared_ptr<Transfer> _transfer;
};

Request get(const std::string& url, const Options& options = {});
Request post(const std::string& url, const Form& form, const Options& options = {});
Request put(const std::string& url, std::string body, const Options& options = {});
Request remove(const std::string& url, const Options& options = {});

/// "a=1&b=2", escaped, in the order given.
std::string encodeForm(const Form& form);

/// Moves the transfers on; the engine calls it once a frame. On a simulated clock it first gives each new request a
/// moment of real time to finish, so that a scripted run is the same every time and never outruns a local server.
void poll();

} // namespace engine::Http
