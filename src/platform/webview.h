// The web gadget's helper program and what the runtime knows of it.
//
// WebGadget (gadgets.h) makes a GtkSocket; once that socket is realized
// the runtime shows a web view in it, drawn by VelmoraWebView (GTK 3 +
// WebKit2GTK, beside the program). One helper serves every web gadget of
// the program: it starts with the first web gadget and ends, from the idle
// loop, when the last one is freed. SetGadgetText loads an address (one
// longer than the protocol's line limit is refused with a message on
// standard error and the page shown stays), states PB_Web_Back and
// PB_Web_Forward go through the history, GetGadgetText gives the address
// shown. The helper reloads a page whose web process died. A helper that
// dies is started once more and every gadget loads its last address again;
// when that one dies too, or a helper never answers, every web gadget
// fails: its status becomes Failed, WebGadgetFailure says why, it posts a
// gadget event of type WebEventType_Failed, and the reason goes to standard
// error. A web gadget made after that starts a new helper.
#pragma once

#include <cstdint>
#include <string>

namespace pb {

enum class WebStatus {
  NoGadget,  // no web gadget of that number
  Starting,  // the helper is not started yet or has not shown the view
  Ready,     // the helper runs and its view is in the socket
  Failed,    // the helper could not be started, died for good or never answered
};

enum class WebFailure {
  NoFailure,
  CannotStart,   // the program could not be started (missing, not executable)
  NoAnswer,      // it started but did not say it was ready in time
  EndedAtStart,  // it ended twice before it was ready (a missing library does that)
  Ended,         // it ended while it showed pages, and its restart ended too
};

// The gadget event type (EventType) a web gadget posts when it fails.
constexpr int64_t WebEventType_Failed = 0x10000;

WebStatus WebGadgetStatus(int64_t gadget);
// Why the gadget failed; NoFailure while it has not.
WebFailure WebGadgetFailure(int64_t gadget);
// Runs GTK until the gadget's helper is ready or has failed, at most
// `timeout` milliseconds. True when ready.
bool WaitWebGadgetReady(int64_t gadget, int64_t timeout);
// Pages finished loading so far (a test waits for the next one).
int64_t WebGadgetLoadCount(int64_t gadget);
// As WebKit's history says, not as addresses suggest.
bool WebGadgetCanGoBack(int64_t gadget);
bool WebGadgetCanGoForward(int64_t gadget);
// The page's title, empty while unknown.
std::string WebGadgetTitle(int64_t gadget);
// Process id of the helper now showing the gadget, 0 none.
int64_t WebGadgetHelperID(int64_t gadget);

// The helper program's path; empty (the default) means VelmoraWebView in
// the directory of the running program. For tests and odd installs.
void SetWebHelperProgram(const std::string& path);
std::string WebHelperProgram();
// How long a helper may take to say it is ready before it is taken for
// hung (0: the default, 30 seconds). For tests.
void SetWebHelperAnswerTime(int64_t milliseconds);

}  // namespace pb
