// Images: decoding the three formats from files and memory, images that
// widgets still show when their number is reused, and drawing on images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../unit/temp_dir.h"
#include "gui_test_support.h"
#include "platform/drawing.h"
#include "platform/fonts.h"
#include "platform/images.h"

using namespace pb;

namespace {

// Fixture directory with a trailing slash, because file names are joined to it by plain
// concatenation.
const std::string kImages = std::string(VELMORA_FIXTURES) + "/images/";

class PlatformImagesTest : public ::testing::Test {
 protected:
  // Every test gets a shown window numbered 1; if the GUI cannot start, the test stops at once
  // with "no display".
  void SetUp() override {
    ASSERT_TRUE(guitest::StartGui()) << "no display";
    guitest::OpenShownWindow(1, 300, 200);
  }
  void TearDown() override {
    CloseWindow(1);
    // Frees image numbers 1 to 3, which the tests use, whether or not a given test made all three.
    for (int64_t n : {1, 2, 3}) FreeImage(n);
  }
};

// Returns the whole file as bytes, or an empty string when GLib cannot read it; an empty file also
// gives an empty string, so callers treat both as failure.
std::string readFile(const std::string& path) {
  gchar* data = nullptr;
  gsize size = 0;
  if (!g_file_get_contents(path.c_str(), &data, &size, nullptr)) return "";
  std::string bytes(data, size);
  g_free(data);
  return bytes;
}

// Colour 0xBBGGRR and alpha of a pixel.
struct Pixel {
  int64_t color;
  int alpha;
};

Pixel pixelAt(GdkPixbuf* p, int x, int y) {
  // Address of pixel (x,y): y whole rows of rowstride bytes, then x pixels of n_channels bytes;
  // with rowstride 16 and 4 channels, pixel (1,1) starts at byte 20.
  const guchar* px = gdk_pixbuf_get_pixels(p) + y * gdk_pixbuf_get_rowstride(p) + x * gdk_pixbuf_get_n_channels(p);
  // Packs the bytes in pixbuf order R,G,B through RGB into 0xBBGGRR; a pixbuf without alpha
  // reports 255, so 24-bit images compare as opaque.
  return {RGB(px[0], px[1], px[2]), gdk_pixbuf_get_has_alpha(p) ? px[3] : 255};
}

// Each channel is checked on its own rather than summed; with tolerance 24, a JPEG red read as
// RGB(240,10,5) passes.
bool near(int64_t a, int64_t b, int tolerance) {
  return std::abs(Red(a) - Red(b)) <= tolerance && std::abs(Green(a) - Green(b)) <= tolerance &&
         std::abs(Blue(a) - Blue(b)) <= tolerance;
}

struct Probe {
  int x, y;
  int64_t color;
  int alpha;
};

TEST_F(PlatformImagesTest, PngJpegAndBmpDecodeFromFilesAndFromMemory) {
  struct Case {
    const char* file;
    int64_t width, height, depth;
    int tolerance;  // JPEG is lossy
    std::vector<Probe> probes;
  };
  // Each case lists the size and depth expected, plus probes at single pixels; the PNG probes
  // cover opaque, half transparent (128) and fully transparent pixels.
  std::vector<Case> cases = {
      {"rgba-4x3.png",
       4,
       3,
       32,
       0,
       {{0, 0, RGB(255, 0, 0), 255}, {1, 1, RGB(0, 255, 0), 128}, {3, 2, RGB(0, 0, 255), 0}}},
      {"red-blue-16x8.jpg", 16, 8, 24, 24, {{2, 3, RGB(255, 0, 0), 255}, {13, 4, RGB(0, 0, 255), 255}}},
      {"green-5x3.bmp",
       5,
       3,
       24,
       0,
       {{0, 0, RGB(0, 128, 0), 255}, {4, 0, RGB(255, 255, 0), 255}, {4, 2, RGB(0, 128, 0), 255}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string bytes = readFile(kImages + c.file);
    ASSERT_FALSE(bytes.empty());
    // The same file goes in twice, from its path into image 1 and from memory into image 2, so the
    // loop below holds both to the same expectations.
    ASSERT_NE(LoadImage(1, kImages + c.file), 0);
    ASSERT_NE(CatchImage(2, bytes.data(), static_cast<int64_t>(bytes.size())), 0);
    for (int64_t n : {1, 2}) {
      EXPECT_EQ(ImageWidth(n), c.width);
      EXPECT_EQ(ImageHeight(n), c.height);
      EXPECT_EQ(ImageDepth(n), c.depth);
      for (const Probe& p : c.probes) {
        Pixel got = pixelAt(ImageID(n), p.x, p.y);
        EXPECT_TRUE(near(got.color, p.color, c.tolerance))
            << "image " << n << " pixel " << p.x << "," << p.y << " is " << std::hex << got.color;
        EXPECT_EQ(got.alpha, p.alpha);
      }
    }
  }
}

TEST_F(PlatformImagesTest, DataNoDecoderTakesGivesZeroAndLeavesNoImage) {
  std::string png = readFile(kImages + "rgba-4x3.png");
  std::vector<std::pair<const char*, std::string>> cases = {
      {"text", "this is no image"},
      {"truncated PNG", png.substr(0, png.size() / 2)},
      {"PNG signature only", png.substr(0, 8)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // Image 3 is made again each round, so the next check shows that a failed CatchImage also
    // removes the image already under that number.
    ASSERT_TRUE(CreateImage(3, 4, 4));
    EXPECT_EQ(CatchImage(3, bytes.data(), static_cast<int64_t>(bytes.size())), 0);
    EXPECT_EQ(IsImage(3), 0) << "the old image of the number is gone all the same";
    EXPECT_EQ(CatchImage(PB_Any, bytes.data(), static_cast<int64_t>(bytes.size())), 0);
  }
  // The same holds for a missing file; a null buffer and a zero width are refused as well.
  ASSERT_TRUE(CreateImage(3, 4, 4));
  EXPECT_EQ(LoadImage(3, kImages + "missing.png"), 0);
  EXPECT_EQ(IsImage(3), 0);
  EXPECT_EQ(CatchImage(3, nullptr, 10), 0);
  EXPECT_EQ(CreateImage(3, 0, 10), 0);
}

// Depth-first search for the first GtkImage in w or below it; a button gadget holds its picture
// inside a container, so the widget itself is not the image.
GtkImage* imageInside(GtkWidget* w) {
  if (GTK_IS_IMAGE(w)) return GTK_IMAGE(w);
  if (!GTK_IS_CONTAINER(w)) return nullptr;
  GtkImage* found = nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(w));
  for (GList* l = children; l && !found; l = l->next) found = imageInside(GTK_WIDGET(l->data));
  // Only the list returned by GTK is freed, not the child widgets it points to.
  g_list_free(children);
  return found;
}

TEST_F(PlatformImagesTest, FilesThatAreNoRegularFileOrTooLargeAreRefusedUnread) {
  // A FIFO would hold the toolkit's own file loader for ever, /dev/zero
  // would be read without end: the image is refused and the number freed.
  testutil::TempDir dir;
  for (const testutil::SpecialFile& f : testutil::SpecialFiles(dir, "image", kMaxImageFileBytes)) {
    SCOPED_TRACE(f.What);
    // A real image is loaded first, so the refusal that follows must also free it.
    ASSERT_NE(LoadImage(1, kImages + "rgba-4x3.png"), 0);
    EXPECT_EQ(LoadImage(1, f.Path), 0);
    EXPECT_EQ(IsImage(1), 0);
  }
}

TEST_F(PlatformImagesTest, AnImageMadeAgainUnderItsNumberLeavesWidgetsShowingTheOldOne) {
  ASSERT_TRUE(CreateImage(1, 30, 20, 24, RGB(255, 0, 0)));
  GdkPixbuf* old = ImageID(1);
  // The weak pointer sets old to null when the pixbuf is finalized, which lets the test watch its
  // lifetime.
  g_object_add_weak_pointer(G_OBJECT(old), reinterpret_cast<gpointer*>(&old));
  ImageGadget(1, 10, 10, 30, 20, ImageID(1));
  ButtonImageGadget(2, 60, 10, 50, 40, ImageID(1));
  guitest::Pump(100);

  ASSERT_TRUE(CreateImage(1, 10, 10, 24, RGB(0, 0, 255)));
  EXPECT_NE(ImageID(1), old);
  ASSERT_NE(old, nullptr) << "the widgets still hold the old image";
  for (int64_t g : {1, 2}) {
    SCOPED_TRACE(g);
    GtkImage* shown = imageInside(GadgetID(g));
    ASSERT_TRUE(shown);
    EXPECT_EQ(gtk_image_get_pixbuf(shown), old);
    // Pixel (5,5) is still red, so the widgets show the old 30x20 picture and not the new blue
    // 10x10 one.
    EXPECT_EQ(pixelAt(old, 5, 5).color, RGB(255, 0, 0));
  }
  FreeImage(1);
  gtk_widget_queue_draw(WindowID(1));
  guitest::Pump(100);  // redrawing them must find the old image alive
  EXPECT_NE(old, nullptr);

  FreeGadget(1);
  FreeGadget(2);
  guitest::Pump();
  // Pump runs the main loop, so the widgets are torn down and drop the last references before the
  // check.
  EXPECT_EQ(old, nullptr) << "the old image goes with the last widget that showed it";
}

TEST_F(PlatformImagesTest, DrawingChangesTheImageInPlace) {
  ASSERT_TRUE(CreateImage(1, 40, 20, 24, RGB(255, 255, 255)));
  GdkPixbuf* image = ImageID(1);
  ASSERT_NE(StartDrawing(ImageOutput(1)), 0);
  Box(0, 0, 10, 10, RGB(255, 0, 0));
  Box(10, 0, 10, 10, RGB(0, 0, 255));
  StopDrawing();
  EXPECT_EQ(ImageID(1), image) << "drawing keeps the image, so gadgets showing it follow";
  // (5,5) lies in the red box, (15,5) in the blue one, and (30,15) outside both, so it stays
  // white.
  EXPECT_EQ(pixelAt(image, 5, 5).color, RGB(255, 0, 0));
  EXPECT_EQ(pixelAt(image, 15, 5).color, RGB(0, 0, 255));
  EXPECT_EQ(pixelAt(image, 30, 15).color, RGB(255, 255, 255));
  EXPECT_EQ(StartDrawing(ImageOutput(99)), 0) << "no image 99";

  ASSERT_TRUE(LoadFont(1, "\"Sans\"", 10));
  ASSERT_TRUE(LoadFont(2, "Sans", 20, PB_Font_Bold));
  ASSERT_NE(StartDrawing(ImageOutput(1)), 0);
  DrawingFont(FontID(1));
  int64_t small = TextWidth("Velmora");
  int64_t smallHeight = TextHeight("Velmora");
  DrawingFont(FontID(2));
  EXPECT_GT(TextWidth("Velmora"), small);
  EXPECT_GT(TextHeight("Velmora"), smallHeight);
  DrawingFont(FontID(1));
  EXPECT_GT(small, TextWidth("Vel"));
  EXPECT_GT(smallHeight, 0);
  DrawingMode(PB_2DDrawing_Transparent);
  int64_t width = TextWidth("WWWW");
  // With width w the result is 2 + w.
  EXPECT_EQ(DrawText(2, 0, "WWWW", RGB(0, 0, 0)), 2 + width) << "DrawText gives the x after the text";
  StopDrawing();
  bool inked = false;
  // Columns 20 to 39 lie outside both boxes, which are red and blue in any case, so a black pixel
  // found there can only come from the text.
  for (int x = 20; x < 40 && !inked; ++x) {
    for (int y = 0; y < 20 && !inked; ++y) inked = pixelAt(image, x, y).color == RGB(0, 0, 0);
  }
  EXPECT_TRUE(inked) << "the text left dark pixels";
  FreeFont(1);
  FreeFont(2);
}

}  // namespace
