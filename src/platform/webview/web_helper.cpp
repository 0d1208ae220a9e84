// VelmoraWebView: the web view of the runtime's web gadget. GTK 3 and
// WebKit2GTK cannot share a process with our GTK+ 2 programs, so this small
// program puts a WebKitWebView into a GtkPlug for the gadget's GtkSocket
// and speaks the line protocol of web_protocol.h on its own descriptor.
//
//   VelmoraWebView SOCKET-XID PROTOCOL-FD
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
#include <string>

#include "platform/webview/web_protocol.h"

namespace {

namespace proto = pb::webproto;

struct Helper {
  int fd = -1;
  GtkWidget* plug = nullptr;
  WebKitWebView* view = nullptr;
  std::string lastAddress;  // loaded again after the web process died
  proto::LineBuffer input;
  bool lastBack = false, lastForward = false;
  bool historyTold = false;
  bool historyPending = false;
};

Helper helper;

void send(std::string_view word, std::string_view argument = {}) {
  std::string line = proto::Line(word, argument);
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

void handle(const proto::Message& m) {
  if (m.word == "load") {
    helper.lastAddress = m.argument;
    webkit_web_view_load_uri(helper.view, m.argument.c_str());
  } else if (m.word == "back") {
    if (webkit_web_view_can_go_back(helper.view)) webkit_web_view_go_back(helper.view);
  } else if (m.word == "forward") {
    if (webkit_web_view_can_go_forward(helper.view)) webkit_web_view_go_forward(helper.view);
  } else if (m.word == "stop") {
    webkit_web_view_stop_loading(helper.view);
  } else if (m.word == "reload") {
    webkit_web_view_reload(helper.view);
  }
}

gboolean onInput(GIOChannel*, GIOCondition, gpointer) {
  char buffer[4096];
  ssize_t n = read(helper.fd, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return TRUE;
  if (n <= 0) {
    gtk_main_quit();
    return FALSE;
  }
  helper.input.append(buffer, static_cast<size_t>(n));
  std::string line;
  while (helper.input.next(line)) handle(proto::Parse(line));
  return TRUE;
}

// Only the back-forward list knows the history after a fragment jump;
// an address change alone does not.
void tellHistory() {
  bool back = webkit_web_view_can_go_back(helper.view);
  bool forward = webkit_web_view_can_go_forward(helper.view);
  if (helper.historyTold && back == helper.lastBack && forward == helper.lastForward) return;
  helper.historyTold = true;
  helper.lastBack = back;
  helper.lastForward = forward;
  send("history", std::string(back ? "1" : "0") + (forward ? " 1" : " 0"));
}

// The list is up to date only after the change that moved through it has
// been handled, so the history is told from the idle loop.
gboolean tellHistoryWhenIdle(gpointer) {
  helper.historyPending = false;
  tellHistory();
  return FALSE;
}

void laterTellHistory() {
  if (helper.historyPending) return;
  helper.historyPending = true;
  g_idle_add(tellHistoryWhenIdle, nullptr);
}

void onHistoryChanged(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer, gpointer) { laterTellHistory(); }

void onUri(GObject*, GParamSpec*, gpointer) {
  const gchar* uri = webkit_web_view_get_uri(helper.view);
  if (uri) {
    helper.lastAddress = uri;
    send("uri", uri);
  }
  laterTellHistory();
}

void onTitle(GObject*, GParamSpec*, gpointer) {
  const gchar* title = webkit_web_view_get_title(helper.view);
  send("title", title ? title : "");
}

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  const gchar* uri = webkit_web_view_get_uri(view);
  send("loaded", uri ? uri : "");
  laterTellHistory();
}

// The view keeps its last frame when only the web process dies; loading
// the address again brings the page back.
void onWebProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer) {
  send("crashed");
  if (!helper.lastAddress.empty()) webkit_web_view_load_uri(view, helper.lastAddress.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SOCKET-XID PROTOCOL-FD\n", argv[0]);
    return 2;
  }
  // Ends with the host, even when the host was killed.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() == 1) return 1;
  signal(SIGPIPE, SIG_IGN);
  helper.fd = std::atoi(argv[2]);
  if (fcntl(helper.fd, F_GETFD) < 0) return 2;
  fcntl(helper.fd, F_SETFD, FD_CLOEXEC);
  // WebKit writes to standard output; the protocol has its own descriptor.
  dup2(STDERR_FILENO, STDOUT_FILENO);
  // Software rendering without compositing draws right and costs far less.
  setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(&argc, &argv)) return 3;

  Window socket = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  helper.plug = gtk_plug_new(socket);
  helper.view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  gtk_container_add(GTK_CONTAINER(helper.plug), GTK_WIDGET(helper.view));
  g_signal_connect(helper.view, "notify::uri", G_CALLBACK(onUri), nullptr);
  g_signal_connect(helper.view, "notify::title", G_CALLBACK(onTitle), nullptr);
  g_signal_connect(helper.view, "load-changed", G_CALLBACK(onLoadChanged), nullptr);
  g_signal_connect(helper.view, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), nullptr);
  g_signal_connect(webkit_web_view_get_back_forward_list(helper.view), "changed", G_CALLBACK(onHistoryChanged),
                   nullptr);
  g_signal_connect(helper.plug, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  GIOChannel* channel = g_io_channel_unix_new(helper.fd);
  g_io_add_watch(channel, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), onInput, nullptr);
  g_io_channel_unref(channel);

  gtk_widget_show_all(helper.plug);
  send("ready");
  gtk_main();
  return 0;
}
