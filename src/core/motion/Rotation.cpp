/*
 * Converts between Euler degrees and matrices, so that turns can be combined by multiplication and
 * then stored as an object's angles.
 */
#include "core/motion/Rotation.h"

#include <glm/gtc/quaternion.hpp>

namespace Tarvend::Quellmoor::Rotation {

glm::mat3 aboutAxis(Vec3 axis, float degrees) {
    return glm::mat3_cast(glm::angleAxis(glm::radians(degrees), normalized(axis)));
}

// The turn about z acts first, then x, then y. `toEuler` relies on this order, so the two must
// change together.
glm::mat3 fromEuler(Vec3 degrees) {
    return aboutAxis({0, 1, 0}, degrees.y) * aboutAxis({1, 0, 0}, degrees.x) * aboutAxis({0, 0, 1}, degrees.z);
}

Vec3 toEuler(const glm::mat3& rotation) {
    const float level = std::hypot(rotation[0][1], rotation[1][1]);
    const float x = std::atan2(-rotation[2][1], level);
    // Here only the combined turn can be recovered, and y takes all of it: x 90, y 30, z 10 comes
    // back as x 90, y 20, z 0.
    if (level < 1e-4f) // Straight up or down, where the turns about y and z are one.
        return glm::degrees(Vec3(x, std::atan2(-rotation[0][2], rotation[0][0]), 0.0f));
    return glm::degrees(
        Vec3(x, std::atan2(rotation[2][0], rotation[2][2]), std::atan2(rotation[0][1], rotation[1][1])));
}

void turn(Object& object, const glm::mat3& rotation) {
    object.setLocalRotation(toEuler(fromEuler(object.localRotation()) * rotation));
}

glm::mat3 inWorld(const Object& object) {
    return {object.right(), object.up(), object.forward()};
}

} // namespace Tarvend::Quellmoor::Rotation
