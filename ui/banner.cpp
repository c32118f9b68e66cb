// The banner request.
#include "ui/banner.h"

#include "engine/core/platform.h"
#include "foundation/common.h"
#include "services/home_screen.h"

namespace ui {

void requestBanner(const char* caller) {
  if (engine::platform::isEditor() || !Common::banner) return;
  if (HomeScreen* bridge = HomeScreen::find(caller)) {
    bridge->isBannerShowing = false;
    bridge->ToggleBannerVisibility();
  }
}

}  // namespace ui
