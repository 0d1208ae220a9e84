// The web gadget: a GtkSocket whose page is drawn by the helper program
// VelmoraWebView (GTK 3 + WebKit2GTK) through XEMBED. GTK+ 2 and GTK 3
// cannot share a process, hence the second program; the two talk over a
// socket pair in the line protocol of webview/web_protocol.h.
#include <fcntl.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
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

std::string& helperOverride() {
  static std::string path;
  return path;
}

class WebImpl : public Gadget {
 public:
  std::string address;  // set last, or reported by the helper
  std::string title;
  WebStatus status = WebStatus::Starting;
  bool canBack = false, canForward = false;
  int64_t loads = 0;
  pid_t pid = 0;
  int channel = -1;
  guint watch = 0;
  int restarts = 0;
  proto::LineBuffer input;

  ~WebImpl() override { stopHelper(); }
  void release() override { stopHelper(); }

  std::string text() override { return address; }
  void setText(const std::string& t) override {
    address = ToUtf8(t);
    send(proto::Line("load", address));
  }
  void setState(int64_t s) override {
    if (s == PB_Web_Back) send(proto::Line("back"));
    if (s == PB_Web_Forward) send(proto::Line("forward"));
    if (s == PB_Web_Stop) send(proto::Line("stop"));
    if (s == PB_Web_Refresh) send(proto::Line("reload"));
  }

  // Before the helper runs nothing is sent: it is given the address when
  // it starts.
  void send(const std::string& line) {
    if (channel < 0) return;
    // MSG_NOSIGNAL: a helper that died must not take the program with it.
    ::send(channel, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  }

  void closeChannel() {
    if (watch) g_source_remove(watch);
    watch = 0;
    if (channel >= 0) ::close(channel);
    channel = -1;
  }

  void stopHelper() {
    closeChannel();
    // End of input ends the helper; the signal makes sure of it. The child
    // watch reaps it.
    if (pid > 0) ::kill(pid, SIGTERM);
    pid = 0;
  }

  void startHelper();
  void handle(const proto::Message& m);
};

WebImpl* findWeb(int64_t number) { return dynamic_cast<WebImpl*>(FindGadget(number)); }

gboolean onHelperOutput(GIOChannel*, GIOCondition, gpointer data) {
  WebImpl* g = findWeb(DataNumber(data));
  if (!g) return FALSE;
  char buffer[4096];
  ssize_t n = ::read(g->channel, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return TRUE;
  if (n <= 0) {
    // The helper's end is closed; the child watch decides what follows.
    g->watch = 0;
    g->closeChannel();
    return FALSE;
  }
  g->input.append(buffer, static_cast<size_t>(n));
  std::string line;
  while (g->channel >= 0 && g->input.next(line)) g->handle(proto::Parse(line));
  return TRUE;
}

void WebImpl::handle(const proto::Message& m) {
  if (m.word == "ready") {
    status = WebStatus::Ready;
  } else if (m.word == "uri") {
    address = m.argument;
  } else if (m.word == "title") {
    title = m.argument;
  } else if (m.word == "loaded") {
    if (!m.argument.empty()) address = m.argument;
    ++loads;
  } else if (m.word == "history") {
    canBack = m.argument.size() >= 1 && m.argument[0] == '1';
    canForward = m.argument.size() >= 3 && m.argument[2] == '1';
  }
}

void onHelperExit(GPid child, gint, gpointer data) {
  g_spawn_close_pid(child);
  WebImpl* g = findWeb(DataNumber(data));
  if (!g || g->pid != child) return;  // freed, or a helper of an older gadget
  g->pid = 0;
  g->closeChannel();
  g->canBack = g->canForward = false;
  if (g->restarts >= kHelperRestarts || !g->id) {
    g->status = WebStatus::Failed;
    return;
  }
  ++g->restarts;
  g->status = WebStatus::Starting;
  g->startHelper();
}

void WebImpl::startHelper() {
  if (pid > 0 || !id || !GTK_WIDGET_REALIZED(id)) return;
  GdkNativeWindow xid = gtk_socket_get_id(GTK_SOCKET(id));
  std::string program = WebHelperProgram();
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
    status = WebStatus::Failed;
    return;
  }
  // The host never dies of a write to a helper that is gone.
  ::signal(SIGPIPE, SIG_IGN);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // WebKit writes to standard output: it goes where errors go.
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pair[1], kHelperChannelFd);
  std::string xidText = std::to_string(static_cast<unsigned long>(xid));
  std::string fdText = std::to_string(kHelperChannelFd);
  char* argv[] = {program.data(), xidText.data(), fdText.data(), nullptr};
  pid_t child = 0;
  int rc = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pair[1]);
  if (rc != 0) {
    ::close(pair[0]);
    status = WebStatus::Failed;
    return;
  }
  pid = child;
  channel = pair[0];
  fcntl(channel, F_SETFL, fcntl(channel, F_GETFL) | O_NONBLOCK);
  input = proto::LineBuffer();
  GIOChannel* io = g_io_channel_unix_new(channel);
  watch =
      g_io_add_watch(io, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), onHelperOutput, NumberData(number));
  g_io_channel_unref(io);
  g_child_watch_add(child, onHelperExit, NumberData(number));
  if (!address.empty()) send(proto::Line("load", address));
}

gboolean startWhenIdle(gpointer data) {
  if (WebImpl* g = findWeb(DataNumber(data))) g->startHelper();
  return FALSE;
}

// The socket has a window id only once it is realized in its toplevel.
// The start waits for the idle loop: a gadget made and freed again at once
// (the design forms make web gadgets twice) then starts no helper.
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
  g->address = gui::ToUtf8(url);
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
  return g ? g->pid : 0;
}

void SetWebHelperProgram(const std::string& path) { gui::helperOverride() = path; }

std::string WebHelperProgram() {
  if (!gui::helperOverride().empty()) return gui::helperOverride();
  return GetPathPart(ProgramFilename()) + webproto::kHelperName;
}

}  // namespace pb
