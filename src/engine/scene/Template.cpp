/*
 * Keeps a table of templates by name for the run and turns a template into a child object with its
 * contents built. The instantiate overloads all end in build, which picks the recipe, adds the
 * child and hands both to the stage for construction.
 */
#include "engine/scene/Template.h"

#include "engine/base/RunLocal.h"
#include "engine/io/StartupError.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

RunLocal<std::map<std::string, Template>> definitions;

const Template& definitionOf(const std::string& name) {
    const auto found = definitions->find(name);
    if (found == definitions->end())
        throw StartupError("no template is named \"" + name + '"');
    return found->second;
}

} // namespace

void Template::define(std::string name, const Template& definition) {
    (*definitions)[std::move(name)] = definition;
}

bool Template::isDefined(const std::string& name) {
    return definitions->contains(name);
}

Object& Template::instantiate(Object& parent) const {
    return build(parent, nullptr);
}

Object& Template::instantiate(Object& parent, Vec3 worldPosition) const {
    return build(parent, &worldPosition);
}

Object& Template::instantiate() const {
    return instantiate(SceneLoader::active().root());
}

Object& Template::build(Object& parent, const Vec3* worldPosition) const {
    if (!*this)
        throw std::logic_error("an empty template was instantiated below " + parent.path());
    // The template's own function wins. The table is consulted only when there is none, and an
    // unknown name throws here, before a child has been added.
    const auto& recipe = _build ? _build : definitionOf(_name)._build;
    Object& object = parent.addChild(_name.empty() ? "Object" : _name);
    Stage::current().construct(object, [&](Object&) {
        recipe(object);
        // Set after the recipe, so it overrides a position that the recipe chose.
        if (worldPosition)
            object.setPosition(*worldPosition);
    });
    return object;
}

void whenBuilt(std::function<void()> wiring) {
    Stage::current().putOffWiring(std::move(wiring));
}

} // namespace engine
