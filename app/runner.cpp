// Runner commands. Every command answers {"cmd": ..., "ok": true|false, ...}; a failure carries
// "error" and never stops the script.
#include "app/runner.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "app/ads_command.h"
#include "app/attempt_command.h"
#include "app/state_hash.h"
#include "engine/content/field_access.h"
#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/core/handlers.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/store/store.h"

namespace app {

using nlohmann::json;
using engine::Node;

namespace {

// One command runs at most this many frames (about 46 hours of game time at 60 frames a
// second): a larger count is a mistake in the script, not something to run for days.
constexpr long long kMaxFrames = 10'000'000;

// Carries no "cmd": runLine adds it, so commands can return this as it is.
json failure(const std::string& error) { return {{"ok", false}, {"error", error}}; }

// The whole text must be a number: "1.5s" leaves end on the s and fails. strtod also reads "inf"
// and "nan" and turns "1e999" into infinity, which the finite test refuses.
bool parseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return *end == '\0' && std::isfinite(out);
}

// A number the game keeps as a float (a coordinate, a stored float) must be finite as one.
bool parseFloat(const std::string& text, float& out) {
  double d;
  // The range is checked while the value is still a double, because converting one beyond a
  // float's range is undefined.
  if (!parseNumber(text, d) || std::fabs(d) > FLT_MAX) return false;
  out = static_cast<float>(d);
  return true;
}

bool parseInt(const std::string& text, long long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an ERANGE left by an
  // earlier call would make a good number fail.
  errno = 0;
  out = std::strtoll(text.c_str(), &end, 10);
  return *end == '\0' && errno != ERANGE;
}

// The frames that S seconds take at dt: ⌈S / dt⌉, or nothing beyond kMaxFrames.
bool framesFor(double seconds, double dt, long long& out) {
  // Written as a negation so that NaN, which fails every ordering comparison, is refused too.
  if (!(seconds >= 0)) return false;
  // The small slack absorbs rounding in the division: a quotient that lands a hair above 6 stays 6
  // frames instead of becoming 7, while 6.5 still gives 7. For 0 seconds the result is a negative
  // zero, which passes the test below and becomes 0.
  double frames = std::ceil(seconds / dt - 1e-9);
  if (!(frames >= 0 && frames <= double(kMaxFrames))) return false;
  out = static_cast<long long>(frames);
  return true;
}

// "Component.member" → the two parts.
bool splitMember(const std::string& text, std::string& component, std::string& member) {
  // Splits at the first dot, so "A.b.c" gives "A" and "b.c". An empty part on either side is
  // refused, and the outputs are then left untouched.
  size_t dot = text.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) return false;
  component = text.substr(0, dot);
  member = text.substr(dot + 1);
  return true;
}

// Depth first, parent before children, whatever the active state. With duplicate names the first
// one met in that order wins.
Node* findAnyState(Node& node, const std::string& name) {
  if (node.name() == name) return &node;
  for (auto& c : node.children())
    if (Node* hit = findAnyState(*c, name)) return hit;
  return nullptr;
}

json treeOf(const Node& node) {
  json components = json::array();
  for (auto& c : node.components()) components.push_back(c->typeName());
  json children = json::array();
  for (auto& c : node.children()) children.push_back(treeOf(*c));
  return {{"name", node.name()}, {"active", node.activeSelf()}, {"activeInHierarchy", node.activeInHierarchy()},
          {"components", components}, {"children", children}};
}

}  // namespace

// Splits on white space. A double quote groups words only where a word begins; in the middle of a
// word it is an ordinary character. A quoted empty string still counts as a word, which lets a
// script pass an empty value.
std::vector<std::string> splitCommand(const std::string& line, std::string& error) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    // A comment is recognised only before the first word, so a later argument may start with a
    // hash sign.
    if (words.empty() && line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // Inside quotes a backslash takes the next character literally, so \" is a quote and \n is
        // just the letter n.
        if (c == '\\' && i < line.size()) {
          word += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      if (!closed) {
        // The words gathered so far are dropped, so callers must look at error before treating an
        // empty result as a blank line.
        error = "unclosed quote";
        return {};
      }
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

// Sets the camera's screen size at once, since pointer commands convert world points through it
// before any renderer exists. Event recording is switched on only if the records ask for it, and
// the destructor does not switch it off.
ScriptRunner::ScriptRunner(engine::Engine& engine, std::ostream& out, RunnerRecords records)
    : engine_(engine), out_(out), records_(records) {
  if (records_.events) engine::events::setRecording(true);
  engine_.camera().screenWidth = screenWidth_;
  engine_.camera().screenHeight = screenHeight_;
}

ScriptRunner::~ScriptRunner() = default;

engine::Renderer& ScriptRunner::renderer() {
  // Made on first use, so a script that takes no screenshot creates no renderer here. The "screen"
  // command drops it, and the next use builds one at the new size.
  if (!renderer_) renderer_ = engine::makeHeadlessRenderer(screenWidth_, screenHeight_);
  return *renderer_;
}

// The runner's own commands advance the game through here, so the perf figures cover those frames,
// provided frameTimes was asked for. Otherwise the counts stay at zero.
void ScriptRunner::frame() {
  if (!records_.frameTimes) {
    engine_.frame(dt_);
    return;
  }
  stats_.begin();
  engine_.frame(dt_);
  stats_.end();
}

void ScriptRunner::advanceFrames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

Node* ScriptRunner::findNode(const std::string& path) const {
  if (Node* hit = engine_.find(path)) return hit;
  // Inspection also reaches nodes the game's own lookups would not (inactive roots).
  size_t slash = path.find('/');
  // A bare name is searched through whole trees, scene by scene. A path with a slash must start at
  // a root's name, and the rest is looked up below that root.
  for (auto& scene : engine_.scenes()) {
    if (slash == std::string::npos) {
      for (auto& root : scene->roots())
        if (Node* hit = findAnyState(*root, path)) return hit;
    } else if (Node* root = scene->findRoot(path.substr(0, slash), false)) {
      if (Node* hit = root->findPath(path.substr(slash + 1))) return hit;
    }
  }
  return nullptr;
}

json ScriptRunner::pointerCommand(const std::vector<std::string>& w, bool worldUnits) {
  if (w.size() < 2) return failure("expected down, move, up or swipe");
  const std::string& action = w[1];
  if (action == "swipe") return swipeCommand(w, worldUnits);
  // The pointer's current position stands in for an "up" without coordinates, which lifts where
  // the finger already is, and is reported as such.
  engine::Vec2 at = engine_.input().pointerScreen();
  if (action != "up" || w.size() > 2) {
    float x, y;
    if (w.size() != 4 || !parseFloat(w[2], x) || !parseFloat(w[3], y)) return failure("expected X Y (finite numbers)");
    at = {x, y};
    if (worldUnits) at = engine_.camera().worldToScreen(at);
    // Finite input can still overflow in the conversion from world to screen, so the result is
    // tested again.
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return failure("X Y lie beyond any screen");
  }
  if (action == "down") engine_.input().pointerDown(at);
  else if (action == "move") engine_.input().pointerMove(at);
  else if (action == "up") {
    // Moves first, so that the release happens at the given point and not at the last known one.
    if (w.size() > 2) engine_.input().pointerMove(at);
    engine_.input().pointerUp();
  } else return failure("expected down, move or up");
  return {{"ok", true}, {"screen", {at.x, at.y}}};
}

// A finger that goes down at the first point, moves through the others at an even speed for
// SECONDS, one position per frame of the current dt, and lifts at the last: the same gesture
// whatever the frame rate.
json ScriptRunner::swipeCommand(const std::vector<std::string>& w, bool worldUnits) {
  double seconds;
  long long frames;
  // Three words come before the points and each point takes two, so a valid count is odd; seven is
  // the least, for two points. All points are parsed before the finger goes down, so a bad one
  // leaves the input untouched.
  if (w.size() < 7 || w.size() % 2 != 1 || !parseNumber(w[2], seconds) || seconds <= 0 ||
      !framesFor(seconds, dt_, frames))
    return failure("expected swipe SECONDS X0 Y0 X1 Y1 [X Y ...] (up to " + std::to_string(kMaxFrames) + " frames)");
  std::vector<engine::Vec2> path;
  for (size_t i = 3; i + 1 < w.size(); i += 2) {
    float x, y;
    if (!parseFloat(w[i], x) || !parseFloat(w[i + 1], y)) return failure("expected X Y pairs (finite numbers)");
    engine::Vec2 at{x, y};
    if (worldUnits) at = engine_.camera().worldToScreen(at);
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return failure("X Y lie beyond any screen");
    path.push_back(at);
  }
  // Distance travelled up to each point: (0,0), (30,0), (30,10) give 0, 30, 40.
  std::vector<double> along{0};
  for (size_t i = 1; i < path.size(); ++i) along.push_back(along.back() + engine::distance(path[i - 1], path[i]));
  // Maps a share of the whole length to a point on the path. With lengths 0, 30, 40 a share of
  // 0.875 has its target at 35, in the second piece, where t = (35 - 30) / 10 = 0.5.
  auto at = [&](double share) {
    const double target = share * along.back();
    size_t i = 1;
    while (i + 1 < path.size() && along[i] < target) ++i;
    const double piece = along[i] - along[i - 1];
    // Two equal points in a row make a piece of length zero; taking its end avoids dividing by
    // zero.
    const float t = piece > 0 ? static_cast<float>((target - along[i - 1]) / piece) : 1.0f;
    return path[i - 1] + (path[i] - path[i - 1]) * t;
  };
  // At 0.1 seconds and a dt of 0.02 this is 5 moves. The press and the lift take a frame each, so
  // the answer reports 7. The last move has share 1, which puts the finger at the end of the path
  // before it lifts.
  const int moves = std::max(1, static_cast<int>(frames));
  engine_.input().pointerDown(path.front());
  advanceFrames(1);
  for (int i = 1; i <= moves; ++i) {
    engine_.input().pointerMove(at(static_cast<double>(i) / moves));
    advanceFrames(1);
  }
  engine_.input().pointerUp();
  advanceFrames(1);
  return {{"ok", true}, {"frames", moves + 2}, {"time", engine_.time().time}};
}

json ScriptRunner::untilCommand(const std::vector<std::string>& w) {
  if (w.size() < 4) return failure("expected until CONDITION MAX_SECONDS");
  double maxSeconds;
  long long maxFrames;
  // The frame count serves only as a limit on the wait; the loop below goes by the seconds.
  if (!parseNumber(w.back(), maxSeconds) || !framesFor(maxSeconds, dt_, maxFrames))
    return failure("MAX_SECONDS must be a number from 0 to " + std::to_string(kMaxFrames) + " frames");
  const std::string& kind = w[1];
  const std::string& path = w[2];
  std::function<bool()> holds;
  if (kind == "active" && w.size() == 4) {
    // A missing node is neither active nor inactive, so waiting for either goes on until the node
    // exists; "gone" is the condition for absence. The path refers to the command's words, which
    // outlive the loop.
    holds = [&] { Node* n = findNode(path); return n && n->activeInHierarchy(); };
  } else if (kind == "inactive" && w.size() == 4) {
    holds = [&] { Node* n = findNode(path); return n && !n->activeInHierarchy(); };
  } else if (kind == "gone" && w.size() == 4) {
    holds = [&] { return findNode(path) == nullptr; };
  } else if (kind == "field" && w.size() == 6) {
    std::string component, field;
    if (!splitMember(w[3], component, field)) return failure("expected Component.field");
    // Parsed without exceptions: 5 and true become a number and a boolean, while text that is not
    // JSON, such as hello, is compared as a plain string.
    json wanted = json::parse(w[4], nullptr, false);
    if (wanted.is_discarded()) wanted = w[4];
    // Captures copies, because component, field and wanted end with this branch, before the loop
    // calls the condition.
    holds = [this, path, component, field, wanted] {
      Node* n = findNode(path);
      engine::Component* c = n ? n->getComponent(component) : nullptr;
      if (!c) return false;
      auto value = engine::getField(*c, field);
      if (!value) return false;
      // Numbers match within a tolerance: a float holding 0.1 reads back as a double slightly off
      // 0.1 and would fail an exact comparison. A missing node, component or field counts as not
      // yet met.
      if (value->is_number() && wanted.is_number())
        return std::fabs(value->get<double>() - wanted.get<double>()) < 1e-6;
      return *value == wanted;
    };
  } else {
    return failure("unknown condition: expected active, inactive, gone or field");
  }
  double waited = 0;
  // The condition is tested before a frame is run, so one that already holds costs no game time
  // and a limit of 0 tests just once. With a dt of 0.25 and a limit of 1, four frames run and five
  // tests are made. The slack keeps rounding in the sum from adding a frame.
  while (!holds()) {
    if (waited + 1e-9 >= maxSeconds) return {{"ok", false}, {"error", "condition not met in time"}, {"seconds", waited}};
    frame();
    waited += dt_;
  }
  return {{"ok", true}, {"seconds", waited}};
}

// Needs at least one word, as w[0] is read at once; callers check that first. The branches return
// their answers without "cmd" or an id, which runLine adds.
json ScriptRunner::execute(const std::vector<std::string>& w) {
  const std::string& cmd = w[0];
  // Returns the failure to hand back, or nothing on success with node filled in. Callers therefore
  // return the result when it holds a value, and may use the node without a null check after that.
  auto needNode = [&](size_t index, Node*& node) -> std::optional<json> {
    if (w.size() <= index) return failure("expected a node path");
    node = findNode(w[index]);
    if (!node) return failure("no node \"" + w[index] + "\"");
    return std::nullopt;
  };
  auto needComponent = [&](Node* node, const std::string& member, engine::Component*& component,
                           std::string& name) -> std::optional<json> {
    std::string type;
    if (!splitMember(member, type, name)) return failure("expected Component.member, got \"" + member + "\"");
    component = node->getComponent(type);
    if (!component) return failure(node->path() + " has no component " + type);
    return std::nullopt;
  };

  if (cmd == "frames") {
    long long n;
    if (w.size() != 2 || !parseInt(w[1], n) || n < 0 || n > kMaxFrames)
      return failure("expected frames N (0.." + std::to_string(kMaxFrames) + ")");
    // The cast cannot overflow: n was held to kMaxFrames, far below an int's limit.
    advanceFrames(static_cast<int>(n));
    return {{"ok", true}, {"time", engine_.time().time}, {"paused", engine_.paused()}};
  }
  if (cmd == "seconds") {
    double s;
    long long n;
    if (w.size() != 2 || !parseNumber(w[1], s) || !framesFor(s, dt_, n))
      return failure("expected seconds S (0 up to " + std::to_string(kMaxFrames) + " frames)");
    advanceFrames(static_cast<int>(n));
    return {{"ok", true}, {"time", engine_.time().time}, {"paused", engine_.paused()}};
  }
  if (cmd == "dt") {
    double s;
    if (w.size() != 2 || !parseNumber(w[1], s) || s <= 0 || s > 1) return failure("expected dt SECONDS (0 < dt ≤ 1)");
    // Applies to later commands as well: "seconds", "until" and swipes turn their times into
    // frames with this value.
    dt_ = s;
    return {{"ok", true}, {"dt", dt_}};
  }
  if (cmd == "screen") {
    long long width, height;
    if (w.size() != 3 || !parseInt(w[1], width) || !parseInt(w[2], height) || width < 16 || height < 16 ||
        width > 8192 || height > 8192)
      return failure("expected screen W H (16..8192 pixels)");
    screenWidth_ = static_cast<int>(width);
    screenHeight_ = static_cast<int>(height);
    engine_.camera().screenWidth = screenWidth_;
    engine_.camera().screenHeight = screenHeight_;
    // The old renderer has the old size, so it is dropped and rebuilt when next needed.
    renderer_.reset();
    return {{"ok", true}};
  }
  if (cmd == "touch") return pointerCommand(w, false);
  if (cmd == "touchw") return pointerCommand(w, true);
  if (cmd == "tap") {
    Node* node;
    if (auto e = needNode(1, node)) return *e;
    engine::Vec2 centre = (node->rectMin() + node->rectMax()) * 0.5f;
    engine::Vec2 screen = engine_.camera().worldToScreen(node->localToWorld(centre));
    engine_.input().pointerDown(screen);
    // The press needs a frame of its own before the lift, so that the engine runs once with the
    // finger down. The pressed node is read in between, while the press still lasts.
    frame();
    Node* pressed = engine_.input().pressedNode();
    // The path is kept as text because the frame after the lift may destroy the node. It can name
    // a node other than the one asked for, or be empty when nothing was pressed.
    std::string hit = pressed ? pressed->path() : "";
    engine_.input().pointerUp();
    frame();
    return {{"ok", true}, {"screen", {screen.x, screen.y}}, {"hit", hit}};
  }
  if (cmd == "call") {
    Node* node;
    if (auto e = needNode(1, node)) return *e;
    if (w.size() < 3) return failure("expected call PATH Component.method [ARGS]");
    engine::Component* component;
    std::string method;
    if (auto e = needComponent(node, w[2], component, method)) return *e;
    // The words after the method's name go to the handler as text, in order; there may be none.
    engine::HandlerArgs args(w.begin() + 3, w.end());
    if (!engine::callHandler(*component, method, args))
      return failure(std::string(component->typeName()) + " has no handler " + method);
    return {{"ok", true}};
  }
  if (cmd == "get" || cmd == "set") {
    Node* node;
    if (auto e = needNode(1, node)) return *e;
    if (w.size() < 3 || (cmd == "set" && w.size() != 4)) return failure("expected " + cmd + " PATH Component.field" + (cmd == "set" ? " VALUE" : ""));
    engine::Component* component;
    std::string field;
    if (auto e = needComponent(node, w[2], component, field)) return *e;
    if (cmd == "set") {
      std::string error;
      if (!engine::setField(*component, field, w[3], error)) return failure(error);
    }
    // A "set" falls through to this read, so its answer shows the value the field now holds, not
    // the text that was sent.
    auto value = engine::getField(*component, field);
    if (!value) return failure(std::string(component->typeName()) + " has no field " + field);
    return {{"ok", true}, {"value", *value}};
  }
  if (cmd == "active") {
    if (w.size() != 2) return failure("expected active PATH");
    // Uses findNode directly, since a missing node is a valid answer here ("exists" false) and not
    // a failure as with needNode.
    Node* node = findNode(w[1]);
    return {{"ok", true}, {"exists", node != nullptr}, {"self", node && node->activeSelf()},
            {"hierarchy", node && node->activeInHierarchy()}};
  }
  if (cmd == "text") {
    Node* node;
    if (auto e = needNode(1, node)) return *e;
    engine::Component* label = node->getComponent("Label");
    if (!label) return failure(node->path() + " has no label");
    auto value = engine::getField(*label, "text");
    return {{"ok", true}, {"text", value ? *value : json("")}};
  }
  if (cmd == "transform") {
    Node* node;
    if (auto e = needNode(1, node)) return *e;
    const engine::Vec3 p = node->localPosition();
    const engine::Vec2 s = node->localScale();
    return {{"ok", true}, {"position", {p.x, p.y, p.z}}, {"rotation", node->localRotation()}, {"scale", {s.x, s.y}}};
  }
  if (cmd == "tree") {
    if (w.size() == 2) {
      Node* node;
      if (auto e = needNode(1, node)) return *e;
      return {{"ok", true}, {"tree", treeOf(*node)}};
    }
    json scenes = json::array();
    for (auto& s : engine_.scenes()) {
      json roots = json::array();
      for (auto& r : s->roots()) roots.push_back(treeOf(*r));
      scenes.push_back({{"scene", s->name()}, {"roots", roots}});
    }
    return {{"ok", true}, {"scenes", scenes}};
  }
  if (cmd == "store") {
    auto& store = engine::Store::instance();
    if (w.size() == 3 && w[1] == "get") {
      return {{"ok", true}, {"key", w[2]}, {"exists", store.hasKey(w[2])}, {"int", store.getInt(w[2])},
              {"float", store.getFloat(w[2])}, {"text", store.getString(w[2])}};
    }
    if (w.size() == 5 && w[1] == "set") {
      const std::string& type = w[3];
      if (type == "int") {
        long long v;
        // The range is checked before the cast, which would otherwise store a different number
        // without a word.
        if (!parseInt(w[4], v) || v < INT32_MIN || v > INT32_MAX) return failure("not a 32-bit integer: " + w[4]);
        store.setInt(w[2], static_cast<int32_t>(v));
      } else if (type == "float") {
        float v;
        if (!parseFloat(w[4], v)) return failure("not a number within a float's range: " + w[4]);
        store.setFloat(w[2], v);
      } else if (type == "text") {
        store.setString(w[2], w[4]);
      } else {
        return failure("type must be int, float or text");
      }
      return {{"ok", true}};
    }
    return failure("expected store get KEY or store set KEY int|float|text VALUE");
  }
  if (cmd == "events") {
    nlohmann::json answer = {{"ok", true}};
    // Said only when it happened, so a script that reads its events often sees every one.
    if (const size_t dropped = engine::events::dropped()) answer["dropped"] = dropped;
    answer["events"] = engine::events::take();
    return answer;
  }
  if (cmd == "log") return {{"ok", true}, {"lines", engine::log::takeRecent()}};
  if (cmd == "screenshot") {
    if (w.size() != 2) return failure("expected screenshot FILE");
    engine::Renderer& r = renderer();
    // Draws the current state without calling frame(), so the screenshot itself adds no step of
    // the game.
    r.render(engine_);
    if (!r.screenshot(w[1])) return failure("cannot write " + w[1]);
    return {{"ok", true}, {"file", w[1]}};
  }
  if (cmd == "until") return untilCommand(w);
  if (cmd == "hash" || cmd == "perf") {
    if (w.size() != 1) return failure("expected " + cmd);
    // Reading "perf" also clears the counts, so each answer covers the frames since the previous
    // one. take() sets no "ok", so it is added here.
    json answer = cmd == "hash" ? stateHash(engine_) : stats_.take();
    answer["ok"] = true;
    return answer;
  }
  if (cmd == "ads") return adsCommand(engine_, w);
  if (cmd == "attempt") return attemptCommand(engine_, *this, w);
  if (cmd == "focus") {
    if (w.size() != 2 || (w[1] != "lost" && w[1] != "gained")) return failure("expected focus lost|gained");
    engine_.setInBackground(w[1] == "lost");
    return {{"ok", true}};
  }
  return failure("unknown command \"" + cmd + "\"");
}

// Writes one line of JSON per command and tells whether it succeeded. A blank line or a comment
// writes nothing and counts as a success.
bool ScriptRunner::runLine(const std::string& line) {
  std::string error;
  std::vector<std::string> words = splitCommand(line, error);
  json result;
  if (!error.empty()) {
    result = failure(error);
    // A line that could not be split has no first word to name, so the whole line stands in for
    // the command.
    result["cmd"] = line;
  } else if (words.empty()) {
    return true;
  } else if (words[0][0] == '@') {
    // "@id command ...": the answer carries the id, so a test finds it by what it is.
    std::string id = words[0].substr(1);
    // The id is removed so that execute sees the command at w[0]. An id is used up once its
    // command is tried, even if that fails; giving it again is refused without running the
    // command.
    words.erase(words.begin());
    if (id.empty() || words.empty()) result = failure("expected @ID COMMAND ...");
    else if (!answerIds_.insert(id).second) result = failure("the id \"" + id + "\" was given before");
    else result = execute(words);
    result["cmd"] = words.empty() ? "" : words[0];
    result["id"] = id;
  } else {
    result = execute(words);
    result["cmd"] = words[0];
  }
  // Invalid UTF-8 in a name or text is replaced, where a plain dump would throw and end the
  // script. The flush lets a program reading through a pipe see each answer before it sends the
  // next command.
  out_ << result.dump(-1, ' ', false, json::error_handler_t::replace) << std::endl;
  // An answer without "ok" counts as a failure.
  return result.value("ok", false);
}

// Reads to the end of the stream whatever fails on the way, and returns the number of failed
// lines, so 0 means that none did.
int ScriptRunner::runStream(std::istream& in) {
  int failures = 0;
  std::string line;
  while (std::getline(in, line))
    if (!runLine(line)) ++failures;
  return failures;
}

}  // namespace app
