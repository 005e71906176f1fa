/*
 * Starts other programs for the tests and ends them, and forks a writer that is killed in the
 * middle of its work. Within Process, reap() alone collects the child's end and fills _exitCode,
 * which then stays as it is. running() and wait() both go through it, and stop(), kill() and
 * pause() ask running() first, because the system may give the number of a reaped process to
 * another one.
 */
#include "support/Process.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Tarvend::Quellmoor {

Process::Process(const std::vector<std::string>& command, const std::filesystem::path& output, int errors) {
    std::vector<char*> words;
    for (const std::string& word : command)
        words.push_back(const_cast<char*>(word.c_str()));
    // The argument list must end in a null pointer. The other pointers lead into the strings of
    // `command`, which outlive the spawn.
    words.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    // The actions are carried out in the order they were added, so this one takes the errors away
    // from the output file again.
    if (errors >= 0)
        posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
    // The error comes back as the result, and not through errno. The actions are freed before it
    // is looked at, so a failed start frees them too.
    const int error = posix_spawnp(&_id, words[0], &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error(command[0] + " could not be started");
}

bool Process::running() {
    reap(WNOHANG);
    return !_exitCode;
}

int Process::wait() {
    // A wait that a signal cuts short leaves _exitCode empty and is simply made again.
    while (!_exitCode)
        reap(0);
    return *_exitCode;
}

int Process::stop() {
    if (running())
        ::kill(_id, SIGTERM);
    return wait();
}

int Process::kill() {
    if (running())
        ::kill(_id, SIGKILL);
    return wait();
}

void Process::pause() {
    if (!running())
        return;
    ::kill(_id, SIGSTOP);
    siginfo_t info{};
    // Told once the last of its threads has stopped; or of its end, which is left to be reaped.
    waitid(P_PID, _id, &info, WSTOPPED | WEXITED | WNOWAIT);
}

void Process::resume() {
    ::kill(_id, SIGCONT);
}

void Process::reap(int options) {
    // With WNOHANG, waitpid gives 0 while the program still runs, and nothing is stored. An exit
    // with 3 is kept as 3, a death by SIGKILL as -9.
    if (int status = 0; !_exitCode && waitpid(_id, &status, options) == _id)
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// A shared anonymous mapping stays the same memory on both sides of a fork and starts at zero, so
// the first series begins with 1.
SeriesOfWrites::SeriesOfWrites()
    : _begun(static_cast<volatile int*>(
          mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {
    if (_begun == MAP_FAILED)
        throw std::runtime_error("no memory to share with a child");
}

SeriesOfWrites::~SeriesOfWrites() {
    munmap(const_cast<int*>(_begun), sizeof(int));
}

int SeriesOfWrites::killWhileWriting(const std::function<void(int)>& write, std::chrono::microseconds after) {
    const int first = *_begun + 1;
    const pid_t writer = fork();
    if (writer < 0)
        throw std::runtime_error("no child could be made");
    // The child stays in this loop until it is killed. It notes each value before it writes it, so
    // the file can't hold a value above the noted one.
    if (writer == 0)
        for (int value = first;; ++value) {
            *_begun = value;
            write(value);
        }
    // In a first series this waits for 3 to be noted, which means that the writes of 1 and 2 have
    // returned.
    while (*_begun <= first + 1)
        std::this_thread::yield();
    std::this_thread::sleep_for(after);
    ::kill(writer, SIGKILL);
    // Once the child is reaped, the shared number can't change any more.
    waitpid(writer, nullptr, 0);
    return *_begun;
}

} // namespace Tarvend::Quellmoor
