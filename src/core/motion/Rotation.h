#pragma once

#include "helpers/Engine.h"

#include <glm/mat3x3.hpp>

/// Turns in space, between an object's Euler angles and matrices.
namespace Tarvend::Quellmoor::Rotation {

glm::mat3 aboutAxis(Vec3 axis, float degrees);
glm::mat3 fromEuler(Vec3 degrees);
Vec3 toEuler(const glm::mat3& rotation);

/// Turns the object further, in its own frame.
void turn(Object& object, const glm::mat3& rotation);
/// The turn of an object in the world.
glm::mat3 inWorld(const Object& object);

} // namespace Tarvend::Quellmoor::Rotation
