/*
 * Starts the server's executable with its output going to a file, and learns from that file where
 * it listens. The limit on descriptors is lowered only around the start: the child inherits it,
 * and the test process then takes its own back. origin() polls the file until the address is
 * there, and port() cuts the number out of it.
 */
#include "support/SharedServer.h"

#include "engine/io/Files.h"
#include "engine/io/Format.h"

#include <stdexcept>
#include <thread>

namespace Tarvend::Quellmoor {

namespace {

/// What the program started within `start` is given, before this process has its own descriptors back.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t descriptors) {
        getrlimit(RLIMIT_NOFILE, &_own);
        rlimit lowered = _own;
        // Zero keeps the present limit. Any other number is held to the hard limit, above which
        // the soft one can't be set.
        lowered.rlim_cur = descriptors == 0 ? _own.rlim_cur : std::min(descriptors, _own.rlim_max);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;
    ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &_own); }

    template <class Start>
    static auto during(rlim_t descriptors, Start start) {
        // The guard lives until `start` has returned or thrown, so the old limit comes back either
        // way.
        const DescriptorLimit limit(descriptors);
        return start();
    }

private:
    rlimit _own{};
};

} // namespace

SharedServer::SharedServer(const std::filesystem::path& folder, rlim_t descriptors, int errors)
    : _output(folder / "output"), _process(DescriptorLimit::during(descriptors, [&] {
          return Process({engine::Files::executableFolder() / "quellmoor-server", "--data", folder / "server"}, _output,
                         errors);
      })) {}

std::string SharedServer::origin() {
    // Only text that ends in a line break counts, since the file may be read while the address is
    // half written. An ended server leaves the loop and throws.
    for (; _process.running(); std::this_thread::sleep_for(std::chrono::milliseconds(10)))
        if (const std::string line = engine::Files::read(_output).value_or(""); line.ends_with('\n'))
            return std::string(engine::trimmed(line.substr(line.find("http://"))));
    throw std::runtime_error("the server has ended");
}

int SharedServer::port() {
    const std::string address = origin();
    return std::stoi(address.substr(address.rfind(':') + 1));
}

} // namespace Tarvend::Quellmoor
