// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Build-time tool: decodes a PNG icon into the pixels a window icon is made of, so the program
// carries them ready and decodes nothing at start-up.
//
//   icon_pixels IN.png OUT
//
// OUT holds the width and the height as 32-bit little-endian numbers, then the pixels row by
// row, four bytes each (red, green, blue, alpha; not premultiplied), no padding.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

void putWord(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon_pixels IN.png OUT\n");
    return 2;
  }
  GError* error = nullptr;
  GdkPixbuf* read = gdk_pixbuf_new_from_file(argv[1], &error);
  if (!read) {
    std::fprintf(stderr, "icon_pixels: %s: %s\n", argv[1], error->message);
    g_error_free(error);
    return 1;
  }
  GdkPixbuf* pixbuf = gdk_pixbuf_add_alpha(read, FALSE, 0, 0, 0);
  g_object_unref(read);
  const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  std::string out;
  putWord(out, static_cast<std::uint32_t>(width));
  putWord(out, static_cast<std::uint32_t>(height));
  for (int y = 0; y < height; ++y) {
    out.append(reinterpret_cast<const char*>(pixels + static_cast<std::size_t>(y) * stride),
               static_cast<std::size_t>(width) * 4);
  }
  g_object_unref(pixbuf);
  FILE* file = std::fopen(argv[2], "wb");
  const bool written = file && std::fwrite(out.data(), 1, out.size(), file) == out.size();
  if (file && std::fclose(file) != 0) return 1;
  if (!written) {
    std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
