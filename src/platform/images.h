// Numbered images over GdkPixbuf.
//
// ImageID gives the image's GdkPixbuf. Widgets that show an image hold a
// reference of their own, so loading or creating another image under the
// same number, or freeing it, never breaks a widget that still shows the
// old one.
#pragma once

#include <cstdint>
#include <string>

typedef struct _GdkPixbuf GdkPixbuf;

namespace pb {

// Decoders of the toolkit: BMP, PNG and JPEG are always there; these exist
// for programs that register them and return 1.
int64_t UsePNGImageDecoder();
int64_t UseJPEGImageDecoder();

// The images a design shows (form backgrounds, gadget and bar images, the
// program icon) are screen-sized at most: even an uncompressed 4096 x 4096
// bitmap with alpha is 64 MB. A larger file, like one that is no regular
// file, is refused unread.
constexpr int64_t kMaxImageFileBytes = int64_t{64} << 20;

// Decode a file or a block of `size` bytes in memory. Return the number for
// PB_Any, else ImageID as an integer; 0 when no decoder takes the data (an
// old image of the number is gone all the same). The file is read by the
// checked read with the bound above.
int64_t LoadImage(int64_t number, const std::string& file, int64_t flags = 0);
int64_t CatchImage(int64_t number, const void* address, int64_t size);
// A new image filled with backColor (0xBBGGRR, white by default); depth 32
// gives it an alpha channel.
int64_t CreateImage(int64_t number, int64_t width, int64_t height, int64_t depth = 24, int64_t backColor = 0xFFFFFF);
int64_t IsImage(int64_t number);
GdkPixbuf* ImageID(int64_t number);
// Whether a pixbuf is the ImageID of an image that exists now.
bool IsImageID(const GdkPixbuf* image);
void FreeImage(int64_t number);
int64_t ImageWidth(int64_t number);
int64_t ImageHeight(int64_t number);
int64_t ImageDepth(int64_t number);

}  // namespace pb
