// The host on a phone: the bridge's calls go through JNI to Java classes of the host application,
// and the host's messages come back through the engine's player class, whose native method
// sendMessage(node, method, text) may be called from any Java thread. On a device the Java VM is
// the one that loaded the game; on a desktop a build made with a JDK embeds one (tests, and
// playing the Android paths on a computer). No JNI type appears here.
#pragma once

#include <string>
#include <vector>

namespace engine {
class HostBridge;
}

namespace engine::java {

// The engine's Java class: holds the running activity in its static field "currentActivity" and
// carries the native message entry.
inline constexpr const char* kPlayerClass = "org.buzzpaw.engine.EnginePlayer";

// Whether this build can reach a Java VM at all (a JDK was found when it was configured, or it
// was built for Android).
bool inBuild();
bool vmRunning();
// Desktop: starts the process's Java VM with the class path and extra VM options. A process has
// at most one VM, so a second call only reports whether one runs. False with error when none runs.
bool startVm(const std::string& classPath, const std::vector<std::string>& options, std::string& error);
// Hands the bridge's calls to the Java VM and sends the player class's messages to this bridge
// (the last one connected). False with error without a VM or without the player class.
bool connect(HostBridge& bridge, std::string& error);

}  // namespace engine::java
