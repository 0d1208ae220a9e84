// The web gadget: a GtkSocket whose page is drawn by the helper program
// VelmoraWebView (GTK 3 + WebKit2GTK) through XEMBED. GTK+ 2 and GTK 3
// cannot share a process, hence the second program; one helper serves every
// web gadget of the program, and the two talk over a socket pair in the line
// protocol of webview/web_protocol.h, each view under a number of its own.
#include <fcntl.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/gadgets.h"
#include "platform/guistate.h"
#include "platform/text.h"
#include "platform/webview.h"
#include "platform/webview/web_protocol.h"

extern char** environ;

namespace pb {
namespace gui {
namespace {

namespace proto = webproto;

// The descriptor number the helper finds its protocol channel on.
constexpr int kHelperChannelFd = 3;
// A helper that dies is started again this many times, no more: a helper
// that cannot live must not be restarted in a loop.
constexpr int kHelperRestarts = 1;
// A helper that has not said "ready" by then is taken for hung: a cold
// WebKit start takes about a second, a few on a loaded machine.
constexpr int64_t kHelperAnswerMs = 30000;
// Read in large pieces: a long line costs few wake-ups.
constexpr size_t kReadPiece = 64 * 1024;

class WebImpl;

// The one helper process and its channel. Lines to it wait in `outbox`
// while the channel is full and go out from the main loop.
struct Helper {
  std::string programOverride;
  int64_t answerMs = kHelperAnswerMs;

  pid_t pid = 0;
  int channel = -1;
  guint readWatch = 0, writeWatch = 0, answerTimer = 0, stopSource = 0;
  std::string outbox;
  size_t outStart = 0;
  proto::LineBuffer input;
  bool wasReady = false;  // a helper of this run of starts said "ready"
  int restarts = 0;
  WebFailure failure = WebFailure::NoFailure;
  int64_t lastView = 0;
  std::map<int64_t, WebImpl*> views;  // every web gadget, by view number
};

// Never destroyed: gadgets freed at exit still find it.
Helper& helper() {
  static Helper* h = new Helper;
  return *h;
}

void startHelper();
void sendLine(const std::string& line);

class WebImpl : public Gadget {
 public:
  int64_t view = ++helper().lastView;
  std::string address;  // set last, or reported by the helper
  std::string title;
  WebStatus status = WebStatus::Starting;
  bool canBack = false, canForward = false;
  bool opened = false;  // told to the running helper
  int64_t loads = 0;

  WebImpl() { helper().views[view] = this; }
  ~WebImpl() override { detach(); }
  void release() override { detach(); }
  bool hasNativeWindow() const override { return true; }  // the helper's plug is in it

  std::string text() override { return address; }
  void setText(const std::string& t) override {
    std::string next = ToUtf8(t);
    if (!acceptable(next)) return;
    address = next;
    if (opened) sendLine(proto::Line(view, "load", address));
  }
  void setState(int64_t s) override {
    if (!opened) return;
    if (s == PB_Web_Back) sendLine(proto::Line(view, "back"));
    if (s == PB_Web_Forward) sendLine(proto::Line(view, "forward"));
    if (s == PB_Web_Stop) sendLine(proto::Line(view, "stop"));
    if (s == PB_Web_Refresh) sendLine(proto::Line(view, "reload"));
  }

  // An address too long for one protocol line is refused, and the page
  // shown stays.
  bool acceptable(const std::string& next) const {
    if (proto::Fits(proto::Line(view, "load", next))) return true;
    std::fprintf(stderr, "web gadget %lld: an address of %zu bytes is not loaded (at most %zu)\n",
                 static_cast<long long>(number), next.size(), proto::kMaxLine);
    return false;
  }

  bool realized() const { return id && GTK_WIDGET_REALIZED(id); }

  // Puts the view into the running helper's hands, with its address.
  void open() {
    if (opened || helper().channel < 0 || !realized()) return;
    opened = true;
    status = WebStatus::Starting;
    GdkNativeWindow xid = gtk_socket_get_id(GTK_SOCKET(id));
    sendLine(proto::Line(view, "open", std::to_string(static_cast<unsigned long>(xid))));
    if (!address.empty()) sendLine(proto::Line(view, "load", address));
  }

  void detach();
};

WebImpl* findWeb(int64_t number) { return dynamic_cast<WebImpl*>(FindGadget(number)); }

WebImpl* findView(int64_t view) {
  auto it = helper().views.find(view);
  return it == helper().views.end() ? nullptr : it->second;
}

// --- writing -------------------------------------------------------------------

void flushOutbox();

gboolean onChannelWritable(GIOChannel*, GIOCondition, gpointer) {
  flushOutbox();
  if (helper().outStart < helper().outbox.size()) return TRUE;
  helper().writeWatch = 0;
  return FALSE;
}

// Writes what the channel takes now; the rest waits for the channel to
// drain, so every line arrives whole and in order, however long.
void flushOutbox() {
  Helper& h = helper();
  while (h.channel >= 0 && h.outStart < h.outbox.size()) {
    // MSG_NOSIGNAL: a helper that died must not take the program with it.
    ssize_t n =
        ::send(h.channel, h.outbox.data() + h.outStart, h.outbox.size() - h.outStart, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      h.outStart += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!h.writeWatch) {
        GIOChannel* io = g_io_channel_unix_new(h.channel);
        h.writeWatch = g_io_add_watch(io, G_IO_OUT, onChannelWritable, nullptr);
        g_io_channel_unref(io);
      }
      return;
    } else {
      break;  // the helper is gone; its exit decides what follows
    }
  }
  h.outbox.clear();
  h.outStart = 0;
}

// Before the helper runs nothing is sent: a view is opened with its address
// when the helper starts.
void sendLine(const std::string& line) {
  Helper& h = helper();
  if (h.channel < 0) return;
  h.outbox += line;
  if (!h.writeWatch) flushOutbox();
}

// --- the helper's states -------------------------------------------------------------

const char* FailureText(WebFailure failure) {
  switch (failure) {
    case WebFailure::CannotStart: return "cannot be started";
    case WebFailure::NoAnswer: return "started but did not answer";
    case WebFailure::EndedAtStart: return "ended twice before it showed a page";
    case WebFailure::Ended: return "ended twice while it showed pages";
    case WebFailure::NoFailure: break;
  }
  return "";
}

void removeSource(guint& source) {
  if (source) g_source_remove(source);
  source = 0;
}

void closeChannel() {
  Helper& h = helper();
  removeSource(h.readWatch);
  removeSource(h.writeWatch);
  removeSource(h.answerTimer);
  if (h.channel >= 0) ::close(h.channel);
  h.channel = -1;
  h.outbox.clear();
  h.outStart = 0;
  h.input = proto::LineBuffer();
  for (auto& [view, g] : h.views) {
    g->opened = false;
    g->canBack = g->canForward = false;
  }
}

void stopHelper() {
  Helper& h = helper();
  closeChannel();
  // End of input ends the helper; the signal makes sure of it. The child
  // watch reaps it.
  if (h.pid > 0) ::kill(h.pid, SIGTERM);
  h.pid = 0;
}

// Every web gadget fails for good: each posts WebEventType_Failed, and the
// reason goes to standard error once.
void failAll(WebFailure failure) {
  Helper& h = helper();
  stopHelper();
  h.failure = failure;
  std::fprintf(stderr, "%s: the web view helper %s; web gadgets stay empty\n", ProgramFilename().c_str(),
               FailureText(failure));
  for (auto& [view, g] : h.views) {
    g->status = WebStatus::Failed;
    PostGadgetEvent(g->number, WebEventType_Failed);
  }
}

gboolean stopWhenUnused(gpointer) {
  Helper& h = helper();
  h.stopSource = 0;
  if (h.views.empty()) {
    stopHelper();
    h.failure = WebFailure::NoFailure;
  }
  return FALSE;
}

void WebImpl::detach() {
  Helper& h = helper();
  if (!h.views.erase(view)) return;
  if (opened) sendLine(proto::Line(view, "close"));
  opened = false;
  // The last view gone ends the helper, from the idle loop: a gadget made
  // again at once (Refresh All) finds it still running.
  if (h.views.empty() && !h.stopSource) h.stopSource = g_idle_add(stopWhenUnused, nullptr);
}

// --- reading -------------------------------------------------------------------

void handle(const proto::Message& m) {
  Helper& h = helper();
  if (m.view == 0) {
    if (m.word == "ready") {
      h.wasReady = true;
      removeSource(h.answerTimer);
    } else if (m.word == "refused") {
      std::fprintf(stderr, "%s: the web view helper refused %s over-long message(s)\n", ProgramFilename().c_str(),
                   m.argument.c_str());
    }
    return;
  }
  WebImpl* g = findView(m.view);
  if (!g || !g->opened) return;
  if (m.word == "opened") {
    g->status = WebStatus::Ready;
  } else if (m.word == "uri") {
    // WebKit may report no address while a page it cannot reach fails: the
    // gadget keeps the one it was given.
    if (!m.argument.empty()) g->address = m.argument;
  } else if (m.word == "title") {
    g->title = m.argument;
  } else if (m.word == "loaded") {
    if (!m.argument.empty()) g->address = m.argument;
    ++g->loads;
  } else if (m.word == "history") {
    g->canBack = m.argument.size() >= 1 && m.argument[0] == '1';
    g->canForward = m.argument.size() >= 3 && m.argument[2] == '1';
  }
}

gboolean onHelperOutput(GIOChannel*, GIOCondition, gpointer) {
  Helper& h = helper();
  static char buffer[kReadPiece];
  ssize_t n = ::read(h.channel, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return TRUE;
  if (n <= 0) {
    // The helper's end is closed; the child watch decides what follows.
    h.readWatch = 0;
    closeChannel();
    return FALSE;
  }
  h.input.append(buffer, static_cast<size_t>(n));
  std::string line;
  while (h.channel >= 0 && h.input.next(line)) handle(proto::Parse(line));
  if (size_t refused = h.input.takeRefused())
    std::fprintf(stderr, "%s: %zu message(s) of the web view helper longer than %zu bytes dropped\n",
                 ProgramFilename().c_str(), refused, proto::kMaxLine);
  return TRUE;
}

gboolean onNoAnswer(gpointer) {
  helper().answerTimer = 0;
  failAll(WebFailure::NoAnswer);
  return FALSE;
}

void onHelperExit(GPid child, gint, gpointer) {
  g_spawn_close_pid(child);
  Helper& h = helper();
  if (h.pid != child) return;  // stopped on purpose, or an older helper
  h.pid = 0;
  closeChannel();
  if (h.views.empty()) return;
  if (h.restarts < kHelperRestarts) {
    ++h.restarts;
    for (auto& [view, g] : h.views) g->status = WebStatus::Starting;
    startHelper();
    return;
  }
  failAll(h.wasReady ? WebFailure::Ended : WebFailure::EndedAtStart);
}

std::string helperProgram() {
  if (!helper().programOverride.empty()) return helper().programOverride;
  return GetPathPart(ProgramFilename()) + webproto::kHelperName;
}

void startHelper() {
  Helper& h = helper();
  if (h.pid > 0) return;
  h.failure = WebFailure::NoFailure;
  std::string program = helperProgram();
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return failAll(WebFailure::CannotStart);
  // The host never dies of a write to a helper that is gone.
  ::signal(SIGPIPE, SIG_IGN);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // WebKit writes to standard output: it goes where errors go.
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pair[1], kHelperChannelFd);
  std::string fdText = std::to_string(kHelperChannelFd);
  char* argv[] = {program.data(), fdText.data(), nullptr};
  pid_t child = 0;
  int rc = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pair[1]);
  if (rc != 0) {
    ::close(pair[0]);
    return failAll(WebFailure::CannotStart);
  }
  h.pid = child;
  h.channel = pair[0];
  fcntl(h.channel, F_SETFL, fcntl(h.channel, F_GETFL) | O_NONBLOCK);
  GIOChannel* io = g_io_channel_unix_new(h.channel);
  h.readWatch = g_io_add_watch(io, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), onHelperOutput, nullptr);
  g_io_channel_unref(io);
  g_child_watch_add(child, onHelperExit, nullptr);
  h.answerTimer = g_timeout_add(static_cast<guint>(h.answerMs), onNoAnswer, nullptr);
  for (auto& [view, g] : h.views) g->open();
}

// A view starts the helper when none runs (also after an earlier one
// failed for good: the new start has its restart again), or joins it.
void startView(WebImpl& g) {
  Helper& h = helper();
  if (h.pid <= 0) {
    h.restarts = 0;
    h.wasReady = false;
    startHelper();
  } else {
    g.open();
  }
}

gboolean startWhenIdle(gpointer data) {
  if (WebImpl* g = findWeb(DataNumber(data))) startView(*g);
  return FALSE;
}

// The socket has a window id only once it is realized in its toplevel.
// The start waits for the idle loop: a gadget made and freed again at once
// (the design forms make web gadgets twice) then opens no view.
void onSocketRealize(GtkWidget*, gpointer data) { g_idle_add(startWhenIdle, data); }

// Keeps the socket for a helper started again after the first one died.
gboolean onPlugRemoved(GtkSocket*, gpointer) { return TRUE; }

gboolean onWaitTimeout(gpointer data) {
  *static_cast<bool*>(data) = true;
  return FALSE;
}

}  // namespace
}  // namespace gui

int64_t WebGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& url,
                  int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::WebImpl>();
  g->type = PB_GadgetType_Web;
  g->flags = flags;
  g->outer = gtk_socket_new();
  g->id = g->outer;
  g->number = p.number;
  std::string address = gui::ToUtf8(url);
  if (g->acceptable(address)) g->address = address;
  g_signal_connect_after(g->outer, "realize", G_CALLBACK(gui::onSocketRealize), gui::NumberData(p.number));
  g_signal_connect(g->outer, "plug-removed", G_CALLBACK(gui::onPlugRemoved), nullptr);
  GtkWidget* socket = g->outer;
  int64_t result = gui::PlaceGadget(p, std::move(g), x, y, width, height);
  if (result && GTK_WIDGET_REALIZED(socket)) g_idle_add(gui::startWhenIdle, gui::NumberData(p.number));
  return result;
}

WebStatus WebGadgetStatus(int64_t gadget) {
  gui::WebImpl* g = gui::findWeb(gadget);
  return g ? g->status : WebStatus::NoGadget;
}

WebFailure WebGadgetFailure(int64_t gadget) {
  gui::WebImpl* g = gui::findWeb(gadget);
  return g && g->status == WebStatus::Failed ? gui::helper().failure : WebFailure::NoFailure;
}

bool WaitWebGadgetReady(int64_t gadget, int64_t timeout) {
  bool timedOut = false;
  guint source = g_timeout_add(static_cast<guint>(timeout < 0 ? 0 : timeout), gui::onWaitTimeout, &timedOut);
  while (!timedOut && WebGadgetStatus(gadget) == WebStatus::Starting) gtk_main_iteration_do(TRUE);
  if (!timedOut) g_source_remove(source);
  return WebGadgetStatus(gadget) == WebStatus::Ready;
}

int64_t WebGadgetLoadCount(int64_t gadget) {
  gui::WebImpl* g = gui::findWeb(gadget);
  return g ? g->loads : 0;
}

bool WebGadgetCanGoBack(int64_t gadget) {
  gui::WebImpl* g = gui::findWeb(gadget);
  return g && g->canBack;
}

bool WebGadgetCanGoForward(int64_t gadget) {
  gui::WebImpl* g = gui::findWeb(gadget);
  return g && g->canForward;
}

std::string WebGadgetTitle(int64_t gadget) {
  gui::WebImpl* g = gui::findWeb(gadget);
  return g ? g->title : "";
}

int64_t WebGadgetHelperID(int64_t gadget) {
  gui::WebImpl* g = gui::findWeb(gadget);
  return g && g->opened ? gui::helper().pid : 0;
}

void SetWebHelperProgram(const std::string& path) { gui::helper().programOverride = path; }

std::string WebHelperProgram() { return gui::helperProgram(); }

void SetWebHelperAnswerTime(int64_t milliseconds) {
  gui::helper().answerMs = milliseconds > 0 ? milliseconds : gui::kHelperAnswerMs;
}

}  // namespace pb
