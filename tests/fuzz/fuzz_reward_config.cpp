// The reward backend's key-list document: every reader of tessarGameConfigs on any JSON document.
#include "tests/fuzz/fuzz_game.h"
#include "services/tessarGameConfigs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::game();
  const nlohmann::json d = nlohmann::json::parse(data, data + size, nullptr, false);
  if (d.is_discarded()) return 0;
#define FUZZ_READ(name) tessarGameConfigs::name(d);
  TESSAR_BOOL_READERS(FUZZ_READ)
  TESSAR_INT_READERS(FUZZ_READ)
  TESSAR_TEXT_READERS(FUZZ_READ)
  TESSAR_JSON_READERS(FUZZ_READ)
#undef FUZZ_READ
  fuzz::forgetLog();
  return 0;
}
