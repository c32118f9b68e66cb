// The banner request.
#include "ui/banner.h"

#include "engine/core/platform.h"
#include "foundation/common.h"
#include "services/home_screen.h"

namespace ui {

void requestBanner(engine::Engine& engine, const char* caller) {
  if (engine::platform::isEditor() || !Common::get().banner) return;
  if (HomeScreen* bridge = HomeScreen::find(engine, caller)) {
    // The toggle goes by this flag, so clearing it first makes a repeated request show the banner
    // again instead of hiding it.
    bridge->isBannerShowing = false;
    bridge->ToggleBannerVisibility();
  }
}

}  // namespace ui
