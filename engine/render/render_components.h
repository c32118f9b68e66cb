// Registers the drawing component types (Sprite, Image, Label, Slider, LineRenderer, Animator).
#pragma once

namespace engine {

class ComponentRegistry;

void registerRenderComponents(ComponentRegistry& registry);

}  // namespace engine
