// VelmoraWebView: the web views of the runtime's web gadgets. GTK 3 and
// WebKit2GTK cannot share a process with our GTK+ 2 programs, so this small
// program puts one WebKitWebView per gadget into a GtkPlug for the gadget's
// GtkSocket and speaks the line protocol of web_protocol.h on its own
// descriptor. One helper serves every web view of a program: the views
// share one WebKit context (one network process) and one web process.
//
//   VelmoraWebView PROTOCOL-FD
#include <fcntl.h>
#include <gtk/gtk.h>
#include <gtk/gtkx.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "platform/webview/web_protocol.h"

namespace {

namespace proto = pb::webproto;

// Read in large pieces: a long line costs few wake-ups.
constexpr size_t kReadPiece = 64 * 1024;

struct View {
  int64_t id = 0;
  GtkWidget* plug = nullptr;
  WebKitWebView* web = nullptr;
  std::string lastAddress;  // loaded again after the web process died
  bool lastBack = false, lastForward = false;
  bool historyTold = false;
  bool historyPending = false;
};

struct Helper {
  int fd = -1;
  proto::LineBuffer input;
  // Views by the host's number; a View keeps its address while it lives.
  std::map<int64_t, std::unique_ptr<View>> views;
};

Helper helper;

void send(int64_t view, std::string_view word, std::string_view argument = {}) {
  std::string line = view ? proto::Line(view, word, argument) : proto::Line(word, argument);
  if (!proto::Fits(line)) {
    std::fprintf(stderr, "VelmoraWebView: a \"%.*s\" message of %zu bytes is too long to send; left out\n",
                 static_cast<int>(word.size()), word.data(), line.size());
    return;
  }
  const char* p = line.data();
  size_t left = line.size();
  while (left > 0) {
    ssize_t n = write(helper.fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the host is gone; end of input ends us
    p += n;
    left -= static_cast<size_t>(n);
  }
}

View* find(int64_t id) {
  auto it = helper.views.find(id);
  return it == helper.views.end() ? nullptr : it->second.get();
}

// Only the back-forward list knows the history after a fragment jump;
// an address change alone does not.
void tellHistory(View& v) {
  bool back = webkit_web_view_can_go_back(v.web);
  bool forward = webkit_web_view_can_go_forward(v.web);
  if (v.historyTold && back == v.lastBack && forward == v.lastForward) return;
  v.historyTold = true;
  v.lastBack = back;
  v.lastForward = forward;
  send(v.id, "history", std::string(back ? "1" : "0") + (forward ? " 1" : " 0"));
}

// The signal handlers carry the view's number, not its address: a view
// closed meanwhile is then simply not found.
gpointer IdData(int64_t id) { return reinterpret_cast<gpointer>(static_cast<intptr_t>(id)); }
int64_t DataId(gpointer data) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(data)); }

// The list is up to date only after the change that moved through it has
// been handled, so the history is told from the idle loop.
gboolean tellHistoryWhenIdle(gpointer data) {
  if (View* v = find(DataId(data))) {
    v->historyPending = false;
    tellHistory(*v);
  }
  return FALSE;
}

void laterTellHistory(View& v) {
  if (v.historyPending) return;
  v.historyPending = true;
  g_idle_add(tellHistoryWhenIdle, IdData(v.id));
}

void onHistoryChanged(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer, gpointer data) {
  if (View* v = find(DataId(data))) laterTellHistory(*v);
}

void onUri(GObject*, GParamSpec*, gpointer data) {
  View* v = find(DataId(data));
  if (!v) return;
  const gchar* uri = webkit_web_view_get_uri(v->web);
  if (uri) {
    v->lastAddress = uri;
    send(v->id, "uri", uri);
  }
  laterTellHistory(*v);
}

void onTitle(GObject*, GParamSpec*, gpointer data) {
  View* v = find(DataId(data));
  if (!v) return;
  const gchar* title = webkit_web_view_get_title(v->web);
  send(v->id, "title", title ? title : "");
}

void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  View* v = find(DataId(data));
  if (!v || event != WEBKIT_LOAD_FINISHED) return;
  const gchar* uri = webkit_web_view_get_uri(v->web);
  send(v->id, "loaded", uri ? uri : "");
  laterTellHistory(*v);
}

// The view keeps its last frame when only the web process dies; loading
// the address again brings the page back.
void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  View* v = find(DataId(data));
  if (!v) return;
  send(v->id, "crashed");
  if (!v->lastAddress.empty()) webkit_web_view_load_uri(v->web, v->lastAddress.c_str());
}

// Every view after the first is related to it: they share its web process
// instead of starting one each.
WebKitWebView* newWebView() {
  for (auto& [id, v] : helper.views)
    if (v->web) return WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(v->web));
  return WEBKIT_WEB_VIEW(webkit_web_view_new());
}

// A plug whose socket went away is destroyed by GTK: its view goes with it.
void onPlugDestroyed(GtkWidget*, gpointer data) { helper.views.erase(DataId(data)); }

void open(int64_t id, const std::string& socketText) {
  if (id <= 0 || find(id)) return;
  auto v = std::make_unique<View>();
  v->id = id;
  v->plug = gtk_plug_new(static_cast<Window>(std::strtoul(socketText.c_str(), nullptr, 0)));
  v->web = newWebView();
  gtk_container_add(GTK_CONTAINER(v->plug), GTK_WIDGET(v->web));
  gpointer data = IdData(id);
  g_signal_connect(v->web, "notify::uri", G_CALLBACK(onUri), data);
  g_signal_connect(v->web, "notify::title", G_CALLBACK(onTitle), data);
  g_signal_connect(v->web, "load-changed", G_CALLBACK(onLoadChanged), data);
  g_signal_connect(v->web, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), data);
  g_signal_connect(webkit_web_view_get_back_forward_list(v->web), "changed", G_CALLBACK(onHistoryChanged), data);
  g_signal_connect(v->plug, "destroy", G_CALLBACK(onPlugDestroyed), data);
  gtk_widget_show_all(v->plug);
  helper.views[id] = std::move(v);
  send(id, "opened");
}

void close(int64_t id) {
  // Destroying the plug destroys the view in it and forgets it.
  if (View* v = find(id)) gtk_widget_destroy(v->plug);
}

void handle(const proto::Message& m) {
  if (m.word == "open") return open(m.view, m.argument);
  if (m.word == "close") return close(m.view);
  View* v = find(m.view);
  if (!v) return;
  if (m.word == "load") {
    v->lastAddress = m.argument;
    webkit_web_view_load_uri(v->web, m.argument.c_str());
  } else if (m.word == "back") {
    if (webkit_web_view_can_go_back(v->web)) webkit_web_view_go_back(v->web);
  } else if (m.word == "forward") {
    if (webkit_web_view_can_go_forward(v->web)) webkit_web_view_go_forward(v->web);
  } else if (m.word == "stop") {
    webkit_web_view_stop_loading(v->web);
  } else if (m.word == "reload") {
    webkit_web_view_reload(v->web);
  }
}

gboolean onInput(GIOChannel*, GIOCondition, gpointer) {
  static char buffer[kReadPiece];
  ssize_t n = read(helper.fd, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return TRUE;
  if (n <= 0) {
    gtk_main_quit();
    return FALSE;
  }
  helper.input.append(buffer, static_cast<size_t>(n));
  std::string line;
  while (helper.input.next(line)) handle(proto::Parse(line));
  if (size_t refused = helper.input.takeRefused()) send(0, "refused", std::to_string(refused));
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROTOCOL-FD\n", argv[0]);
    return 2;
  }
  // Ends with the host, even when the host was killed.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() == 1) return 1;
  signal(SIGPIPE, SIG_IGN);
  helper.fd = std::atoi(argv[1]);
  if (fcntl(helper.fd, F_GETFD) < 0) return 2;
  fcntl(helper.fd, F_SETFD, FD_CLOEXEC);
  // WebKit writes to standard output; the protocol has its own descriptor.
  dup2(STDERR_FILENO, STDOUT_FILENO);
  // Software rendering without compositing draws right and costs far less.
  setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(&argc, &argv)) return 3;

  GIOChannel* channel = g_io_channel_unix_new(helper.fd);
  g_io_add_watch(channel, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), onInput, nullptr);
  g_io_channel_unref(channel);

  send(0, "ready");
  gtk_main();
  return 0;
}
