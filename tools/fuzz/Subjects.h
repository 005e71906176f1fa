#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvend::Quellmoor::Fuzz {

/// Something that reads bytes from outside. Whatever they are, `feed` must return.
struct Subject {
    std::vector<std::string> samples; ///< Sound inputs to start from.
    std::function<void(std::string_view)> feed;
};

/// Makes the process's one `T`, and never destroys it: libFuzzer exits without unwinding.
template <class T>
T& keep(const auto&... arguments) {
    static T* volatile kept = new T(arguments...); // Volatile, so that the leak check finds it held.
    return *kept;
}

Subject save();
Subject preferences();
Subject hotfixList();
Subject levelPatch();
Subject transferText();
Subject serverReply();
Subject serverRequest();

} // namespace Tarvend::Quellmoor::Fuzz
