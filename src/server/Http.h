#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>

namespace server {

/// Where a request's body goes as it comes, on a route that takes it so: written a piece at a time on the connection's
/// own thread, so that the request holds no copy of it however long it is or however slowly it comes.
class Intake {
public:
    virtual ~Intake() = default;
    /// Keeps them after those before. False when it cannot: the rest of the body is left unread, and the route's
    /// handler is called at once, to refuse the request.
    virtual bool write(std::string_view bytes) = 0;
};

/// A request that has come whole.
struct Request {
    std::string method;
    std::string path; ///< Decoded, without the query.
    /// The query's fields, and a form body's.
    std::multimap<std::string, std::string> params;
    std::smatch matches; ///< Of the route's pattern in the path.
    std::string body;
    /// Where its body went instead, on a route that takes it as it comes.
    std::shared_ptr<Intake> intake;
};

/// A file that a reply sends from where it is kept, a piece at a time as its client takes it, so that a reply that
/// waits unread holds no copy of it. Closed with the reply.
class FileToSend {
public:
    /// Takes the descriptor over.
    FileToSend(int descriptor, std::uint64_t size) : _descriptor(descriptor), _size(size) {}
    FileToSend(FileToSend&& other) noexcept : _descriptor(std::exchange(other._descriptor, -1)), _size(other._size) {}
    FileToSend& operator=(FileToSend&& other) noexcept;
    ~FileToSend();

    int descriptor() const { return _descriptor; }
    std::uint64_t size() const { return _size; }
    /// Gives the descriptor back, to be closed by the caller.
    int release() { return std::exchange(_descriptor, -1); }

private:
    int _descriptor;
    std::uint64_t _size;
};

struct Response {
    int status = 200;
    std::string body;
    std::string contentType;
    /// Sent in place of the body, when there is one.
    std::optional<FileToSend> file;

    void setContent(std::string content, std::string type) {
        body = std::move(content);
        contentType = std::move(type);
    }
    void setContent(FileToSend content, std::string type) {
        file.emplace(std::move(content));
        contentType = std::move(type);
    }
};

using Handler = std::function<void(const Request&, Response&)>;
/// Asked with a request's head alone: where its body is to go, or none to refuse it with the response it set.
using Opener = std::function<std::shared_ptr<Intake>(const Request&, Response&)>;

/// Adds the fields of a query or form text ("a=1&b=%20") to `fields`.
void readFields(std::string_view text, std::multimap<std::string, std::string>& fields);

/// Serves HTTP on the loopback interface so that no client holds up the others for long, nor keeps the server from
/// stopping. Each connection carries one request, whose head must come whole within a deadline and which must keep
/// within a number of bytes; its body and its reply go on as long as they move, at no less than a slow rate. The
/// connections are served on a few threads of their own, and the handlers on others, so that a slow handler holds up no
/// connection. A refused request is answered even while the client is still sending it. Which connections are kept, and
/// how much memory they hold, is `Admission`'s. HEAD is answered wherever GET is, by the same handler, with the head of
/// its reply alone.
class Http {
public:
    /// `largestBody` bounds a request's body however it is sent.
    explicit Http(std::size_t largestBody);
    /// Cuts short whatever is under way.
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    /// A request whose method is `method` and whose whole path matches `pattern` goes to `handler`. Before `start`.
    Http& route(std::string method, const std::string& pattern, Handler handler);
    /// The same for a request whose body is written as it comes: once its head has come, `open` is asked on a
    /// handler's thread, before a byte of the body is taken in. One it refuses is answered at once; the body of one it
    /// takes goes to the intake it gives, a piece at a time, and `handler` is called once the body has come whole.
    Http& route(std::string method, const std::string& pattern, Opener open, Handler handler);
    /// On that port of the loopback interface, or on any free one when 0. Returns the port, or -1 when it cannot be
    /// had.
    int listenOn(int port);
    /// Serves on threads of its own until it is destroyed.
    void start();

    /// The connections' side.
    class Serving;

private:
    std::unique_ptr<Serving> _serving;
};

} // namespace server
