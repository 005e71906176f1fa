#pragma once

#include "engine/scene/Object.h"

#include <concepts>
#include <functional>
#include <string>

namespace engine {

/// A recipe for an object: a function that builds into an empty one, usually `[](Node brick) { ... }`.
/// The object comes to life only once the function has returned, so its components are created fully wired.
class Template {
public:
    Template() = default;
    template <std::invocable<Object&> Build>
    Template(Build build) : _build(std::move(build)) {}
    /// The template defined under this name. It is looked up when it is used, so data may name it before then.
    explicit Template(std::string name) : _name(std::move(name)) {}

    static Template named(std::string name) { return Template(std::move(name)); }
    /// Gives a template a name for this run, which is also the name its objects start with.
    static void define(std::string name, const Template& definition);
    static bool isDefined(const std::string& name);

    explicit operator bool() const { return _build || !_name.empty(); }
    const std::string& name() const { return _name; }

    Object& instantiate(Object& parent) const;
    Object& instantiate(Object& parent, Vec3 worldPosition) const;
    /// At the top of the active scene.
    Object& instantiate() const;

private:
    Object& build(Object& parent, const Vec3* worldPosition) const;

    std::function<void(Object&)> _build;
    std::string _name;
};

/// Puts `wiring` off until the scene or template under construction is complete, and runs it before anything in it is
/// created. For references to things that another builder makes later.
void whenBuilt(std::function<void()> wiring);

} // namespace engine
