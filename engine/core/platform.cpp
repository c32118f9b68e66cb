// Platform switches set once by the front end at start-up.
#include "engine/core/platform.h"

namespace engine::platform {
namespace {
Kind g_kind = Kind::Desktop;
bool g_editor = false;
}  // namespace

Kind kind() { return g_kind; }
void setKind(Kind kind) { g_kind = kind; }
bool isAndroid() { return g_kind == Kind::Android; }
bool isEditor() { return g_editor && g_kind == Kind::Desktop; }
void setEditor(bool editor) { g_editor = editor; }

}  // namespace engine::platform
