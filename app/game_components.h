// One place that lists every component type of the game, for templates and the runner.
#pragma once

void registerGameComponents();
