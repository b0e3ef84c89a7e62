/*
 * Produces the script that gives a page its native calls, and checks that what comes back was
 * posted by that script. One token per window ties the two halves together: it is made once,
 * written into the script, and must be kept by the caller to check each later message. Ordinary
 * calls arrive as one text, which is split here into ticket and message; byte writes carry the
 * token in a header and need no ticket, because the response to their request is the answer.
 * Nothing here parses the JSON message itself.
 */
#include "shell/gtk/bridge_script.hpp"
#include "general/text.hpp"
#include "shell/app_identity.hpp"

#include <algorithm>
#include <cstdio>
#include <random>

namespace app::shell::gtk {
namespace {

// Placeholders: __LABEL__, __FACTS__, __LIMIT__, __HANDLER__, __DESTROYED__, __TOKEN__,
// __BYTES_URL__, __LATER__ (JSON values).
// The script runs in the top frame only; every message starts with the window's frame
// token, which only this closure holds, so that a subframe posting to the handler on its
// own is refused. Then comes the call's ticket and a space: an answer that is ready while
// the shell handles the message comes back as the reply; a later one comes as a call of
// __KELVRA_ANSWER__(ticket, answer), the reply being __LATER__. Tickets start with a random
// part, so that an answer meant for an earlier page of the window settles nothing here.
// Bytes do not fit the message handler (WebKit hands a typed array over as an object of
// numbered keys): files.writeBytes posts them as the body of a request to __BYTES_URL__ on
// the pages' own scheme, with the frame token and the message (percent-encoded JSON) in
// headers. `fetch` is taken at document start, before any page script could replace it.
constexpr const char* kScript = R"js((() => {
  'use strict';
  if (window.__KELVRA__) return;
  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers[__HANDLER__];
  if (!channel) return;
  const send = channel.postMessage.bind(channel);
  const fetchBytes = window.fetch.bind(window);
  const bytesUrl = __BYTES_URL__;
  const frameToken = __TOKEN__;
  const currentLabel = __LABEL__;
  const factValues = Object.freeze(__FACTS__);
  const limit = __LIMIT__;
  const destroyedEvent = __DESTROYED__;

  const answerOf = (answerText) => {
    const answer = JSON.parse(answerText);
    if (answer.ok) return answer.value;
    throw answer.error;
  };

  const later = __LATER__;
  const ticketPrefix = Array.from(crypto.getRandomValues(new Uint32Array(2)), (n) => n.toString(36)).join('') + '-';
  let calls = 0;
  const waiting = new Map();
  const settle = (ticket, answerText) => {
    const done = waiting.get(ticket);
    if (!done) return;
    waiting.delete(ticket);
    done(answerText);
  };
  Object.defineProperty(window, '__KELVRA_ANSWER__', { value: settle, writable: false, configurable: false, enumerable: false });

  const post = (message) => {
    let text;
    try {
      text = JSON.stringify(message);
    } catch (e) {
      return Promise.reject('message cannot be encoded: ' + e);
    }
    if (text.length > limit) return Promise.reject('message is larger than the limit of ' + limit + ' bytes');
    const ticket = ticketPrefix + (++calls).toString(36);
    return new Promise((resolve, reject) => {
      waiting.set(ticket, (answerText) => {
        try {
          resolve(answerOf(answerText));
        } catch (e) {
          reject(e);
        }
      });
      send(frameToken + ticket + ' ' + text).then(
        (reply) => { if (reply !== later) settle(ticket, reply); },
        (e) => { waiting.delete(ticket); reject(e); });
    });
  };

  const asBytes = (data) => (data instanceof Uint8Array ? data
    : data instanceof ArrayBuffer ? new Uint8Array(data)
    : ArrayBuffer.isView(data) ? new Uint8Array(data.buffer, data.byteOffset, data.byteLength)
    : Uint8Array.from(data));

  const postBytes = (message, data) => {
    let bytes;
    let header;
    try {
      bytes = asBytes(data);
      header = encodeURIComponent(JSON.stringify(message));
    } catch (e) {
      return Promise.reject('message cannot be encoded: ' + e);
    }
    if (bytes.byteLength > limit) return Promise.reject('bytes are more than the limit of ' + limit);
    if (header.length > limit) return Promise.reject('message is larger than the limit of ' + limit + ' bytes');
    const request = {
      method: 'POST',
      body: bytes,
      cache: 'no-store',
      headers: { 'Content-Type': 'application/octet-stream', 'X-Kelvra-Frame': frameToken, 'X-Kelvra-Message': header },
    };
    return fetchBytes(bytesUrl, request).then(
      (response) => response.text().then(answerOf),
      (e) => { throw 'bytes could not be sent: ' + e; });
  };

  const toBase64 = (data) => {
    const bytes = asBytes(data);
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(binary);
  };
  const fromBase64 = (text) => {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  };

  const listeners = new Map();
  const listen = (event, handler) => {
    if (typeof handler !== 'function') return Promise.reject('listen needs a handler function');
    const key = String(event);
    if (!listeners.has(key)) listeners.set(key, new Set());
    const entry = (e) => handler(e);
    listeners.get(key).add(entry);
    return Promise.resolve(() => {
      const set = listeners.get(key);
      if (set) set.delete(entry);
    });
  };
  const deliver = (text) => {
    const e = JSON.parse(text);
    const set = listeners.get(e.event);
    if (!set) return;
    for (const entry of Array.from(set)) {
      try {
        entry(e);
      } catch (err) {
        setTimeout(() => { throw err; });
      }
    }
  };
  Object.defineProperty(window, '__KELVRA_DELIVER__', { value: deliver, writable: false, configurable: false, enumerable: false });

  const payloadOf = (payload) => (payload === undefined ? null : payload);
  const none = () => undefined;
  const fileCall = (op, path, options, extra) =>
    post(Object.assign({ kind: 'file', op, path, base: (options && options.base) || 'resource' }, extra || {}));

  const api = {
    invoke: (command, args) => post({ kind: 'invoke', command, args: args === undefined ? {} : args }),
    listen,
    once: (event, handler) => {
      let stop = null;
      const pending = listen(event, (e) => { if (stop) stop(); handler(e); });
      return pending.then((unlisten) => (stop = unlisten));
    },
    emit: (event, payload) => post({ kind: 'emit', event, payload: payloadOf(payload) }).then(none),
    emitTo: (label, event, payload) => post({ kind: 'emitTo', label, event, payload: payloadOf(payload) }).then(none),
    windows: Object.freeze({
      currentLabel,
      createWindow: (label, options) => post({ kind: 'window', op: 'create', label, options: options || {} }),
      close: (label) => post({ kind: 'window', op: 'close', label: label || currentLabel }).then(none),
      show: (label) => post({ kind: 'window', op: 'show', label: label || currentLabel }).then(none),
      focus: (label) => post({ kind: 'window', op: 'focus', label: label || currentLabel }).then(none),
      exists: (label) => post({ kind: 'window', op: 'exists', label }),
      onDestroyed: (handler) => listen(destroyedEvent, (e) => handler(e.payload && e.payload.label, e.payload && e.payload.id)),
    }),
    files: Object.freeze({
      exists: (path, options) => fileCall('exists', path, options),
      readText: (path, options) => fileCall('readText', path, options),
      readBytes: (path, options) => fileCall('readBytes', path, options).then(fromBase64),
      writeText: (path, text, options) =>
        fileCall('writeText', path, options, { text: String(text), ownerOnly: !!(options && options.ownerOnly) }).then(none),
      writeBytes: (path, data, options) =>
        postBytes({ kind: 'file', op: 'writeBytes', path, base: (options && options.base) || 'resource', ownerOnly: !!(options && options.ownerOnly),
                    append: !!(options && options.append), offset: options && options.offset !== undefined ? options.offset : null }, data).then(none),
      mkdir: (path, options) => fileCall('mkdir', path, options, { recursive: !!(options && options.recursive) }).then(none),
      remove: (path, options) => fileCall('remove', path, options, { recursive: !!(options && options.recursive) }).then(none),
      rename: (path, to, options) => fileCall('rename', path, options, { to: String(to) }).then(none),
    }),
    httpRequest: (request) => {
      const r = Object.assign({}, request);
      if (r.body instanceof ArrayBuffer || ArrayBuffer.isView(r.body)) {
        r.bodyBase64 = toBase64(r.body);
        delete r.body;
      } else if (r.body !== undefined && r.body !== null && typeof r.body !== 'string') {
        r.body = JSON.stringify(r.body);
      }
      return post({ kind: 'http', request: r });
    },
    facts: Object.freeze({
      appName: () => Promise.resolve(factValues.appName),
      appVersion: () => Promise.resolve(factValues.appVersion),
      osType: () => Promise.resolve(factValues.osType),
      osVersion: () => Promise.resolve(factValues.osVersion),
    }),
    openUrl: (url) => post({ kind: 'openUrl', url: String(url) }).then(none),
  };
  Object.defineProperty(window, '__KELVRA__', { value: Object.freeze(api), writable: false, configurable: false, enumerable: false });
})();
)js";

// Writes the result back into the same string, so that the calls in bridge_script each work on
// what the one before left.
void replace_all(std::string& text, std::string_view placeholder, const std::string& value) {
  text = general::replace_all(text, placeholder, value);
}

}  // namespace

// Four draws of eight hex digits each give 32 characters. The zero padding matters: a draw of 42
// becomes "0000002a", so the length does not depend on the values drawn. The caller has to store
// the token with its window, since a second call gives a different one and messages from a script
// built with the first would then be refused.
std::string new_frame_token() {
  std::random_device random;
  std::string token;
  for (int i = 0; i < 4; ++i) {
    // Eight digits and the terminating null.
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
    token += part;
  }
  return token;
}

// The whole header value must equal the token, unlike in main_frame_call, where the token is only
// the start of the text.
bool is_frame_token(const char* given, std::string_view frame_token) {
  // The null test comes first because a string_view must not be built from a null pointer. Without
  // the test for an empty token, an empty header would match a window that has none.
  return given && !frame_token.empty() && std::string_view(given) == frame_token;
}

// With the token "ab", the text "abx1-3 {}" gives the ticket "x1-3" and the message "{}". Both are
// views into the posted text, so the caller must keep that text alive while it uses them and copy
// whatever it needs longer: handle_message copies the ticket for a late answer and frees the text
// only after the router has returned.
std::optional<PostedCall> main_frame_call(std::string_view posted, std::string_view frame_token) {
  // An empty token is the start of every text, so it is refused before the comparison. No
  // separator follows the token; its length alone tells where the ticket begins.
  if (frame_token.empty() || posted.size() < frame_token.size() || posted.substr(0, frame_token.size()) != frame_token)
    return std::nullopt;
  const std::string_view rest = posted.substr(frame_token.size());
  // Only the first space separates. Later ones belong to the message, whose JSON strings may hold
  // spaces.
  const auto space = rest.find(' ');
  // Refuses a text without a space, an empty ticket and one of more than 64 characters; exactly 64
  // still passes. The script's own tickets stay well below that: two 32-bit numbers in base 36
  // take at most 7 digits each, so with the dash at most 15 characters stand before the call
  // counter.
  if (space == std::string_view::npos || space == 0 || space > kMaxTicketLength) return std::nullopt;
  const std::string_view ticket = rest.substr(0, space);
  // These are the characters that base 36 numbers and the joining dash can produce; a capital
  // letter is refused too.
  const bool plain = std::all_of(ticket.begin(), ticket.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-';
  });
  if (!plain) return std::nullopt;
  // When the space is the last character the message is an empty view, not a refusal; judging the
  // message is left to the router.
  return PostedCall{ticket, rest.substr(space + 1)};
}

// The placeholders stand unquoted in the script, so each value must go in as a complete literal:
// strings through dump(), which adds the quotes and escapes, and the limit as a bare number. The
// page checks that limit before it sends anything and rejects the call's promise when it is
// exceeded. The token must be the one that the window's later messages are checked against.
std::string bridge_script(std::string_view window_label, const nlohmann::json& facts, std::size_t max_message_bytes,
                          std::string_view frame_token) {
  // A copy for this window; the template is shared by all of them.
  std::string script(kScript);
  // JSON values are valid JavaScript literals; "</" cannot matter (no HTML context).
  // Fixed values first, the label last: no replacement text is searched again.
  replace_all(script, "__LIMIT__", std::to_string(max_message_bytes));
  // The script looks its channel up by this name and defines nothing in the page when it is not
  // there, so the handler must be registered under the same constant.
  replace_all(script, "__HANDLER__", nlohmann::json(kBridgeHandlerName).dump());
  // windows.onDestroyed listens for this event and passes the payload's label and id on to the
  // page's handler.
  replace_all(script, "__DESTROYED__", nlohmann::json(std::string(kWindowDestroyedEvent)).dump());
  replace_all(script, "__TOKEN__", nlohmann::json(std::string(frame_token)).dump());
  // Joined to the pages' origin, so the request goes to a full address, whatever path the page
  // itself was loaded from.
  replace_all(script, "__BYTES_URL__", nlohmann::json(std::string(kPageOrigin) + std::string(kBytesPath)).dump());
  // The script compares each reply with this word before it parses it. Bare "later" is not valid
  // JSON, so it cannot be taken for a real answer; after it, the ticket stays in the waiting map
  // until the answer function is called.
  replace_all(script, "__LATER__", nlohmann::json(kLaterReply).dump());
  // The page reads appName, appVersion, osType and osVersion from this object; a key that is
  // absent resolves to undefined instead of failing. dump() throws if a string is not valid UTF-8,
  // here as for the label.
  replace_all(script, "__FACTS__", facts.dump());
  // The label becomes currentLabel, which close, show and focus use when the page names no window.
  // Escaping keeps a quote or backslash in a label inside the literal: a"b goes in as "a\"b".
  replace_all(script, "__LABEL__", nlohmann::json(std::string(window_label)).dump());
  return script;
}

}  // namespace app::shell::gtk
