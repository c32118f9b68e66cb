// Registration of the drawing components.
#include "engine/render/render_components.h"

#include "engine/core/registry.h"
#include "engine/render/animator.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/line_renderer.h"
#include "engine/render/raw_image.h"
#include "engine/render/rect_mask.h"
#include "engine/render/slider.h"
#include "engine/render/sprite.h"

namespace engine {

// Adds the drawing component types to the given registry, one add call for each, so a further
// drawing component needs its own line here to be registered along with them.
void registerRenderComponents(ComponentRegistry& registry) {
  registry.add<Sprite>();
  registry.add<Image>();
  registry.add<Label>();
  registry.add<Slider>();
  registry.add<LineRenderer>();
  registry.add<Animator>();
  registry.add<RectMask>();
  registry.add<RawImage>();
}

}  // namespace engine
