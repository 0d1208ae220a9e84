// The web gadget's helper program and what the runtime knows of it.
//
// WebGadget (gadgets.h) makes a GtkSocket; once that socket is realized
// the runtime starts VelmoraWebView (GTK 3 + WebKit2GTK, beside the
// program) with the socket's window id, and the helper shows its web view
// in it. SetGadgetText loads an address, states PB_Web_Back and
// PB_Web_Forward go through the history, GetGadgetText gives the address
// shown. A helper that dies is started once more into the same socket and
// loads the last address again; the helper reloads a page whose web
// process died. Freeing the gadget ends its helper.
#pragma once

#include <cstdint>
#include <string>

namespace pb {

enum class WebStatus {
  NoGadget,  // no web gadget of that number
  Starting,  // the helper is not started yet or has not reported ready
  Ready,     // the helper runs and its view is in the socket
  Failed,    // the helper could not be started or died for good
};

WebStatus WebGadgetStatus(int64_t gadget);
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
// Process id of the helper now running, 0 none.
int64_t WebGadgetHelperID(int64_t gadget);

// The helper program's path; empty (the default) means VelmoraWebView in
// the directory of the running program. For tests and odd installs.
void SetWebHelperProgram(const std::string& path);
std::string WebHelperProgram();

}  // namespace pb
