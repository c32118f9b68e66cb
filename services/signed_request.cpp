// Signing, the wire forms and the answer envelope.
#include "services/signed_request.h"

#include <map>

#include "engine/core/log.h"
#include "engine/web/url_encoding.h"
#include "foundation/CorvaWebRequestMgr.h"
#include "foundation/common.h"
#include "foundation/global.h"

namespace signed_request {
namespace {

// Signs parameter lists, sends them by GET or POST, and checks the answers before a callback sees
// them. Outgoing calls pass addressAllowed first, then sign, then go to the session's web-request
// manager. Incoming answers go through readEnvelope, and handleAnswer then applies the rule for a
// non-zero code. Signature and query both work from a map sorted by name, which holds one value
// per name, so parameter names must be distinct.
std::map<std::string, std::string> sorted(const Params& params) { return {params.begin(), params.end()}; }

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::string paramSrc(const Params& params) { return Global::getParamSrc(sorted(params)); }

std::string signatureOf(const Params& params) { return Global::GenerateMD5(Common::get().appKey + paramSrc(params)); }

void sign(Params& params) {
  // Computed before the pair is appended, so the signature does not cover itself.
  std::string signature = signatureOf(params);
  params.emplace_back("signature", std::move(signature));
}

std::string query(const Params& params) {
  // The signature is sorted in with the rest: appid, nonce, signature, timestamp, token.
  auto byName = sorted(params);
  return engine::encodePairs({byName.begin(), byName.end()});
}

bool addressAllowed(const std::string& url, const std::string& failurePrefix) {
  if (startsWith(url, "https://")) return true;
  if (startsWith(url, "http://") && Common::serversAreLocal()) return true;
  // The query is cut off to keep parameter values out of the log; with no "?" the whole address is
  // written.
  engine::log::warning(failurePrefix + "refusing to send a signed request to " + url.substr(0, url.find('?')) +
                       " (https only unless the deployment's servers are local)");
  return false;
}

void get(const std::string& address, Params params, const std::string& failurePrefix, WebRequestAction onDone) {
  // On a refusal, or without a manager below, onDone is not called, so a caller cannot count on an
  // answer to every request.
  if (!addressAllowed(address, failurePrefix)) return;
  sign(params);
  if (auto* manager = CorvaWebRequestMgr::ofSession("signed_request.get"))
    manager->Get(address + "?" + query(params), std::move(onDone), 0);
}

void post(const std::string& address, Params params, const std::string& failurePrefix, WebRequestAction onDone) {
  if (!addressAllowed(address, failurePrefix)) return;
  // params is this function's own copy, so the caller's list does not gain a signature.
  sign(params);
  if (auto* manager = CorvaWebRequestMgr::ofSession("signed_request.post"))
    manager->Post(address, params, std::move(onDone), 0);
}

std::optional<nlohmann::json> readEnvelope(const engine::WebRequest& request, const Prefixes& prefixes) {
  return readEnvelope(request.error(), request.text(), prefixes);
}

std::optional<nlohmann::json> readEnvelope(const std::string& error, const std::string& body, const Prefixes& prefixes) {
  if (!error.empty()) {
    engine::log::warning(prefixes.failure + error);
    return std::nullopt;
  }
  if (!prefixes.answer.empty()) engine::log::info(prefixes.answer + body);
  // With exceptions turned off, bad input gives a discarded value, which the next test catches.
  nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
  if (document.is_discarded()) {
    engine::log::warning(prefixes.failure + "the answer is not JSON: " + body.substr(0, 200));
    return std::nullopt;
  }
  // The order matters: on a non-const document, indexing a non-object can throw and indexing a
  // missing name would insert a null. A code of "0" as text is refused too.
  if (!document.is_object() || !document.contains("code") || !document["code"].is_number_integer()) {
    engine::log::warning(prefixes.failure + "the answer has no integer code: " + body.substr(0, 200));
    return std::nullopt;
  }
  return document;
}

void handleAnswer(const engine::WebRequest& request, const Prefixes& prefixes, Form form, const DocumentCallback& callback) {
  handleAnswer(request.error(), request.text(), prefixes, form, callback);
}

void handleAnswer(const std::string& error, const std::string& body, const Prefixes& prefixes, Form form,
                  const DocumentCallback& callback) {
  std::optional<nlohmann::json> document = readEnvelope(error, body, prefixes);
  if (!document) return;
  // With code 5 both forms log the body; Gated ends there, while PassThrough still hands over the
  // document, so its callback must check the code itself.
  if ((*document)["code"] != 0) {
    engine::log::warning(prefixes.failure + body);
    if (form == Form::Gated) return;
  }
  // An empty callback is allowed; the answer is then just checked and logged.
  if (callback) callback(*document);
}

}  // namespace signed_request
