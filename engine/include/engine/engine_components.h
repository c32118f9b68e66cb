// Registers every component type the engine itself provides.
#pragma once

namespace engine {
void registerEngineComponents();
}
