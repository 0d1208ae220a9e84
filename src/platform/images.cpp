#include "platform/images.h"

#include <cstring>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <memory>

#include "platform/files.h"
#include "platform/guistate.h"
#include "platform/objects.h"

namespace pb {
namespace {

struct Image {
  GdkPixbuf* pixbuf = nullptr;
  ~Image() {
    if (pixbuf) g_object_unref(pixbuf);
  }
};

NumberedObjects<Image>& images() {
  // Never destroyed: GTK must not be torn down by static destructors at exit.
  static auto* all = new NumberedObjects<Image>;
  return *all;
}

// Stores a pixbuf (taking over its reference) under the number.
int64_t keep(int64_t number, GdkPixbuf* pixbuf) {
  if (!pixbuf) return 0;
  auto image = std::make_unique<Image>();
  image->pixbuf = pixbuf;
  int64_t n = images().put(number, std::move(image));
  return number == PB_Any ? n : reinterpret_cast<int64_t>(pixbuf);
}

// A loader for the data's format when its signature names PNG or JPEG:
// guessing the type from the data costs more than decoding a small icon,
// and the designer catches some fifty of them at start-up. Other data, or
// a format without its decoder, gets a loader that guesses.
GdkPixbufLoader* loaderFor(const void* data, int64_t size) {
  static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr unsigned char kJpeg[] = {0xFF, 0xD8, 0xFF};
  const auto startsWith = [&](const unsigned char* signature, std::size_t length) {
    return static_cast<std::size_t>(size) >= length && std::memcmp(data, signature, length) == 0;
  };
  const char* type = startsWith(kPng, sizeof kPng) ? "png" : startsWith(kJpeg, sizeof kJpeg) ? "jpeg" : nullptr;
  GdkPixbufLoader* loader = type ? gdk_pixbuf_loader_new_with_type(type, nullptr) : nullptr;
  return loader ? loader : gdk_pixbuf_loader_new();
}

// The pixbuf of the image data, with a reference of its own; nullptr when
// no decoder takes it.
GdkPixbuf* decode(const void* data, int64_t size) {
  if (!data || size <= 0) return nullptr;
  GdkPixbufLoader* loader = loaderFor(data, size);
  bool ok = gdk_pixbuf_loader_write(loader, static_cast<const guchar*>(data), static_cast<gsize>(size), nullptr);
  ok = gdk_pixbuf_loader_close(loader, nullptr) && ok;
  GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  if (pixbuf) g_object_ref(pixbuf);
  g_object_unref(loader);
  return pixbuf;
}

}  // namespace

int64_t UsePNGImageDecoder() { return 1; }
int64_t UseJPEGImageDecoder() { return 1; }

int64_t LoadImage(int64_t number, const std::string& file, int64_t) {
  if (number != PB_Any) images().free(number);
  // Decoded from memory: the toolkit's own file loader would open a FIFO
  // and wait for ever, or read a device without end.
  std::string bytes;
  if (!ReadWholeFile(file, bytes, kMaxImageFileBytes)) return 0;
  return keep(number, decode(bytes.data(), static_cast<int64_t>(bytes.size())));
}

int64_t CatchImage(int64_t number, const void* address, int64_t size) {
  if (number != PB_Any) images().free(number);
  return keep(number, decode(address, size));
}

int64_t CreateImage(int64_t number, int64_t width, int64_t height, int64_t depth, int64_t backColor) {
  if (number != PB_Any) images().free(number);
  if (width <= 0 || height <= 0) return 0;
  GdkPixbuf* pixbuf =
      gdk_pixbuf_new(GDK_COLORSPACE_RGB, depth == 32, 8, static_cast<int>(width), static_cast<int>(height));
  if (!pixbuf) return 0;
  guint32 r = backColor & 0xFF, g = (backColor >> 8) & 0xFF, b = (backColor >> 16) & 0xFF;
  gdk_pixbuf_fill(pixbuf, (r << 24) | (g << 16) | (b << 8) | 0xFF);
  return keep(number, pixbuf);
}

int64_t IsImage(int64_t number) { return images().exists(number) ? 1 : 0; }

GdkPixbuf* ImageID(int64_t number) {
  Image* i = images().find(number);
  return i ? i->pixbuf : nullptr;
}

bool IsImageID(const GdkPixbuf* image) {
  if (!image) return false;
  bool found = false;
  images().forEach([&](int64_t, Image& i) { found = found || i.pixbuf == image; });
  return found;
}

void FreeImage(int64_t number) { images().free(number); }

int64_t ImageWidth(int64_t number) {
  GdkPixbuf* p = ImageID(number);
  return p ? gdk_pixbuf_get_width(p) : 0;
}

int64_t ImageHeight(int64_t number) {
  GdkPixbuf* p = ImageID(number);
  return p ? gdk_pixbuf_get_height(p) : 0;
}

int64_t ImageDepth(int64_t number) {
  GdkPixbuf* p = ImageID(number);
  return p ? (gdk_pixbuf_get_has_alpha(p) ? 32 : 24) : 0;
}

}  // namespace pb
