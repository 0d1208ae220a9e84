#include "platform/xerrors.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cstdio>

namespace pb {
namespace {

// Kept bounded: a broken drawing can raise an error per expose.
constexpr std::size_t kMaxKeptErrors = 64;

std::vector<std::string>& met() {
  static std::vector<std::string> errors;
  return errors;
}

// Runs inside Xlib: no X requests here, only note the error.
int onXError(Display* display, XErrorEvent* error) {
  char text[128] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  char line[256];
  std::snprintf(line, sizeof line, "X error %s (code %d, request %d.%d)", text, error->error_code, error->request_code,
                error->minor_code);
  std::fprintf(stderr, "Velmora: %s; going on\n", line);
  if (met().size() < kMaxKeptErrors) met().emplace_back(line);
  return 0;
}

}  // namespace

int LiveSize(int64_t size, int64_t minimum) { return static_cast<int>(std::clamp(size, minimum, kMaxLiveSize)); }

int LivePosition(int64_t position) {
  return static_cast<int>(std::clamp(position, -kMaxLivePosition, kMaxLivePosition));
}

void TrapXErrors() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  XSetErrorHandler(onXError);
}

std::vector<std::string> TakeXErrors() {
  std::vector<std::string> out;
  out.swap(met());
  return out;
}

}  // namespace pb
