// The process's Java VM: found on a device, created on a desktop.
#include "engine/host/java_vm.h"

#include <mutex>
#include <vector>

#include "engine/host/utf16_text.h"
#include "engine/host/java_host.h"

#ifdef __ANDROID__
#include <SDL.h>
#endif

namespace engine::java_detail {
namespace {
// Caches one Java VM pointer for the process and provides what JNI calls need from it. vm()
// searches for a running VM until it finds one, env() turns that into the calling thread's
// environment, and the string, exception and class helpers work on an environment passed to them.
// startVm() fills the same pointer when no VM exists yet, so later vm() calls return it without
// searching.
std::mutex g_vmMutex;
JavaVM* g_vm = nullptr;  // guarded by g_vmMutex while it is being found or made

JavaVM* existingVm() {
  JavaVM* found = nullptr;
  jsize count = 0;
  // The call can succeed with a count of zero when no VM exists, so the count is tested as well.
  if (JNI_GetCreatedJavaVMs(&found, 1, &count) == JNI_OK && count > 0) return found;
#ifdef __ANDROID__
  // The activity's VM: SDL's Android glue holds the environment of the thread that runs the game.
  if (auto* activityEnv = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv())) activityEnv->GetJavaVM(&found);
#endif
  return found;
}
}  // namespace

JavaVM* vm() {
  std::lock_guard<std::mutex> lock(g_vmMutex);
  // A failed search is not remembered: while g_vm is null each call looks again, so a VM that
  // appears later is still found.
  if (!g_vm) g_vm = existingVm();
  return g_vm;
}

JNIEnv* env() {
  JavaVM* machine = vm();
  if (!machine) return nullptr;
  void* found = nullptr;
  jint status = machine->GetEnv(&found, JNI_VERSION_1_6);
  if (status == JNI_OK) return static_cast<JNIEnv*>(found);
  // Only a detached thread can be cured by attaching; another status, such as an unsupported JNI
  // version, ends here.
  if (status != JNI_EDETACHED) return nullptr;
  // The game's main thread stays attached for the life of the process.
  JNIEnv* attached = nullptr;
  if (machine->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
  return attached;
}

jstring newString(JNIEnv* env, const std::string& utf8) {
  const std::u16string units = utf16::fromUtf8(utf8);
  // The length is passed explicitly, so a zero character inside the text does not cut it short.
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::optional<std::string> text(JNIEnv* env, jstring value) {
  if (!value) return std::nullopt;
  const jsize length = env->GetStringLength(value);
  std::u16string units(static_cast<size_t>(length), u'\0');
  env->GetStringRegion(value, 0, length, reinterpret_cast<jchar*>(units.data()));
  return utf16::toUtf8(units);
}

std::optional<std::string> takeException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return std::nullopt;
  jthrowable thrown = env->ExceptionOccurred();
  // Cleared before the lookups below, because JNI permits few calls while an exception is pending;
  // thrown still refers to the object.
  env->ExceptionClear();
  std::string description = "a Java exception";
  jclass objectClass = env->FindClass("java/lang/Object");
  // Looked up on Object, yet the call dispatches virtually, so the exception's own override
  // supplies the words.
  jmethodID toString = objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
  if (toString && thrown) {
    auto said = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (env->ExceptionCheck())
      env->ExceptionClear();  // its own description failed; the plain words stay
    else if (auto words = text(env, said))
      description = *words;
    if (said) env->DeleteLocalRef(said);
  }
  // Catches an exception left by a failed FindClass or GetMethodID above.
  if (env->ExceptionCheck()) env->ExceptionClear();
  if (objectClass) env->DeleteLocalRef(objectClass);
  if (thrown) env->DeleteLocalRef(thrown);
  return description;
}

jclass findClass(JNIEnv* env, const std::string& dottedName, std::string& error) {
  std::string slashed = dottedName;
  // Only dots change, so a nested class needs its dollar sign: "a.B$C" becomes "a/B$C".
  for (char& c : slashed)
    if (c == '.') c = '/';
  jclass found = env->FindClass(slashed.c_str());
  if (!found) error = takeException(env).value_or("class " + dottedName + " not found");
  return found;
}

}  // namespace engine::java_detail

namespace engine::java {

bool inBuild() { return true; }

bool vmRunning() { return java_detail::vm() != nullptr; }

bool startVm(const std::string& classPath, const std::vector<std::string>& options, std::string& error) {
  // Done before locking, since vm() takes the same non-recursive mutex. A VM already running keeps
  // its own class path and options.
  if (java_detail::vm()) return true;
  std::lock_guard<std::mutex> lock(java_detail::g_vmMutex);
  std::vector<std::string> words = {"-Djava.class.path=" + classPath};
  words.insert(words.end(), options.begin(), options.end());
  std::vector<JavaVMOption> vmOptions(words.size());
  // These pointers reach into words, which must therefore be complete by now and stay alive until
  // the VM is created.
  for (size_t i = 0; i < words.size(); ++i) vmOptions[i] = {const_cast<char*>(words[i].c_str()), nullptr};
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(vmOptions.size());
  args.options = vmOptions.data();
  // An option the VM does not know makes creation fail instead of being skipped.
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* made = nullptr;
  JNIEnv* madeEnv = nullptr;
  const jint status = JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&madeEnv), &args);
  if (status != JNI_OK) {
    error = "JNI_CreateJavaVM failed with status " + std::to_string(status);
    return false;
  }
  java_detail::g_vm = made;
  return true;
}

}  // namespace engine::java
