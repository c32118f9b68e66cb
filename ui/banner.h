// The banner request of the home screen and the HUD: make the bridge's toggle always show it.
#pragma once

namespace engine {
class Engine;
}

namespace ui {

// Off the development host and with the banner switch on only.
void requestBanner(engine::Engine& engine, const char* caller);

}  // namespace ui
