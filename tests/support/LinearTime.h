#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Tarvend::Quellmoor {

/// Texts that a reader which looks back over what it has read takes far too long over, though they are well within
/// the size allowed.
std::string aLongListOfObjects();
std::string anObjectOfManyKeys();

/// Whether `read` takes no more than a few times as long as a plain parse of `text` into unordered objects, which
/// grows in proportion to the text.
testing::AssertionResult readsInLinearTime(const std::string& text,
                                           const std::function<void(const std::string&)>& read);

} // namespace Tarvend::Quellmoor
