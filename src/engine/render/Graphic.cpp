/*
 * Works out what canvases, groups and masks pass down to the objects below them, and finds the
 * exclusive canvas on top.
 */
#include "engine/render/Graphic.h"

#include "engine/base/RunLocal.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

RunLocal<std::vector<Ref<Canvas>>> canvases;

} // namespace

Canvas* Canvas::exclusiveOne() {
    // Destroyed canvases must go first, as the loop follows each reference.
    std::erase(*canvases, nullptr);
    Canvas* top = nullptr;
    for (const Ref<Canvas>& canvas : *canvases)
        if (canvas->exclusive && canvas->live() && (!top || canvas->order >= top->order))
            top = canvas.get();
    return top;
}

void Canvas::coverScreen() {
    // The search starts at the parent, so it does not find this canvas itself.
    if (object().parent() && object().parent()->getInParents<Canvas>())
        return;
    object().setSize(Screen::Size);
    object().setPosition(Vec3(Screen::Bounds.centre(), 0.0f));
}

void Canvas::handDown(Inherited& state) const {
    state.onCanvas = true;
    state.canvasOrder = order;
}

void Canvas::onCreate() {
    coverScreen();
    canvases->emplace_back(this);
}

void CanvasGroup::handDown(Inherited& state) const {
    // Nested groups multiply, 0.5 within 0.5 giving 0.25, and a flag once off stays off below.
    state.alpha *= clamp01(alpha);
    state.takesPointer &= blocksPointer;
    state.interactable &= interactable;
}

void RectMask::handDown(Inherited& state) const {
    // Until something has clipped, the inherited rectangle means nothing and must not be
    // intersected.
    state.clip = state.clipped ? state.clip.intersection(object().worldRect()) : object().worldRect();
    state.clipped = true;
}

} // namespace engine
