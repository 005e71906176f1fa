#pragma once

/// The engine's side of `Input`.
namespace engine::Input {

/// Takes this frame's signals from the queue and hands them to the widgets.
void beginFrame();

} // namespace engine::Input
