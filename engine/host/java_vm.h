// The process's Java VM as the engine's JNI code reaches it: the environment of the calling
// thread, texts in and out through UTF-16, and pending Java exceptions turned into log text.
#pragma once

#include <jni.h>

#include <optional>
#include <string>

namespace engine::java_detail {

JavaVM* vm();
// The calling thread's environment, attaching the thread when needed; nullptr without a VM.
JNIEnv* env();
// nullptr (with a pending exception) when the VM refuses the string.
jstring newString(JNIEnv* env, const std::string& utf8);
// Nothing for a null reference.
std::optional<std::string> text(JNIEnv* env, jstring value);
// When an exception is pending: clears it and gives its description; else nothing.
std::optional<std::string> takeException(JNIEnv* env);
// "a.b.C" → the class, or nullptr with the exception taken into error.
jclass findClass(JNIEnv* env, const std::string& dottedName, std::string& error);

// Local references made inside a scope are released when it ends.
class LocalFrame {
 public:
  LocalFrame(JNIEnv* env, int capacity) : env_(env), pushed_(env->PushLocalFrame(capacity) == 0) {}
  ~LocalFrame() {
    if (pushed_) env_->PopLocalFrame(nullptr);
  }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env_;
  bool pushed_;
};

}  // namespace engine::java_detail
