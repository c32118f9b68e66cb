// The signed-request scheme both backends share: a parameter map in insertion order, the signature
// (MD5 of the signing key followed by the parameter string over the raw values), the wire forms
// (a GET query sorted by name, a POST form in insertion order; both percent-encoded so a value with
// "&", "=", "#", spaces or non-ASCII text arrives whole) and the handling of the code/msg/data
// envelope. The signing key goes into the signature only: never onto the wire or into a log line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/BaseCorvaWebRequest.h"

namespace signed_request {

using Params = std::vector<std::pair<std::string, std::string>>;
using DocumentCallback = std::function<void(const nlohmann::json& document)>;

// How an answer is passed on: only with code 0 (gated), or whatever its code (pass-through).
enum class Form { Gated, PassThrough };

// What one operation writes on its log lines: "client.op:" and, for a logged answer, its prefix.
struct Prefixes {
  std::string failure;
  std::string answer;  // empty: the answer is not written to the log
};

// The parameter string (names ascending, name=value joined by "&", nothing encoded).
std::string paramSrc(const Params& params);
// MD5 of the signing key followed by the parameter string.
std::string signatureOf(const Params& params);
// Appends "signature" as the last pair.
void sign(Params& params);
// The wire query: the pairs sorted by name, names and values percent-encoded.
std::string query(const Params& params);
// Whether a signed request may go to this address: https, or plain http to servers the deployment
// marks as local. A refusal is one warning line with the failure prefix.
bool addressAllowed(const std::string& url, const std::string& failurePrefix);

// Signs params and sends them through the shared web-request manager, with no time limit.
// onDone gets the finished request.
void get(const std::string& address, Params params, const std::string& failurePrefix, WebRequestAction onDone);
void post(const std::string& address, Params params, const std::string& failurePrefix, WebRequestAction onDone);

// The parsed envelope of an answer, or nothing with a line "<failure> ...": a request error, a
// body that is not JSON, or no integer "code".
std::optional<nlohmann::json> readEnvelope(const engine::WebRequest& request, const Prefixes& prefixes);
// The same for an answer given as its error text ("" when none) and body.
std::optional<nlohmann::json> readEnvelope(const std::string& error, const std::string& body, const Prefixes& prefixes);
// The answer steps: error → warning; the answer line; parse; code ≠ 0 → a line and (gated) the end;
// then the callback with the whole document.
void handleAnswer(const engine::WebRequest& request, const Prefixes& prefixes, Form form, const DocumentCallback& callback);
void handleAnswer(const std::string& error, const std::string& body, const Prefixes& prefixes, Form form,
                  const DocumentCallback& callback);

}  // namespace signed_request
