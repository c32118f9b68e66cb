// A request's own side, the same for every web client: its answer headers, and letting it go.
#include "engine/web/web_request.h"

#include <algorithm>
#include <cctype>

#include "engine/web/web_client.h"

namespace engine {
namespace {

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

std::string WebRequest::responseHeader(const std::string& name) const {
  const std::string wanted = lower(name);
  for (auto& [key, value] : responseHeaders_)
    if (lower(key) == wanted) return value;
  return {};
}

void WebRequest::release() {
  if (client_ && transfer_) client_->stop(transfer_);
  client_ = nullptr;
  transfer_ = 0;
  released_ = true;
  text_.clear();
  text_.shrink_to_fit();
  responseHeaders_.clear();
}

}  // namespace engine
