// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Build-time tool: draws the help window's annotated flight-controller pictures and saves them as
// JPEG files, so the program carries pictures of its own instead of photographs.
//
//   drawpictures OUTDIR [--png]
//
// writes OUTDIR/logiextreme.jpg and OUTDIR/tflightx.jpg; --png also writes lossless copies, which
// is handy for checking a change by eye.
#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/pictures/paint.h"
#include "tools/pictures/pictures.h"

namespace {

struct Picture {
  const char* name;
  int width;  // design size; the files are drawn at twice that, so they stay sharp when shown
  int height;
  void (*draw)(cairo_t*);
};

constexpr int kOversample = 2;
constexpr Picture kPictures[] = {
    {"logiextreme", 361, 498, pictures::drawFlightStick},
    {"tflightx", 704, 502, pictures::drawStickSet},
};

// Copies an RGB24 surface (one native-endian 0x00RRGGBB word per pixel) into an RGB pixbuf.
GdkPixbuf* toPixbuf(cairo_surface_t* surface) {
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
  const int rowstride = gdk_pixbuf_get_rowstride(pixbuf);
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  for (int y = 0; y < h; ++y) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    guchar* to = pixels + y * rowstride;
    for (int x = 0; x < w; ++x) {
      to[3 * x] = static_cast<guchar>(from[x] >> 16);
      to[3 * x + 1] = static_cast<guchar>(from[x] >> 8);
      to[3 * x + 2] = static_cast<guchar>(from[x]);
    }
  }
  return pixbuf;
}

bool save(GdkPixbuf* pixbuf, const std::string& path, const char* type, const char* key,
          const char* value) {
  GError* error = nullptr;
  if (!gdk_pixbuf_save(pixbuf, path.c_str(), type, &error, key, value, nullptr)) {
    std::cerr << "drawpictures: cannot write " << path << ": " << error->message << "\n";
    g_error_free(error);
    return false;
  }
  return true;
}

bool render(const Picture& picture, const std::string& folder, bool png) {
  const int w = picture.width * kOversample;
  const int h = picture.height * kOversample;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, kOversample, kOversample);
  picture.draw(cr);
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  if (!drawn) {
    std::cerr << "drawpictures: drawing " << picture.name << " failed\n";
    cairo_surface_destroy(surface);
    return false;
  }
  GdkPixbuf* pixbuf = toPixbuf(surface);
  cairo_surface_destroy(surface);
  const std::string base = folder + "/" + picture.name;
  bool ok = save(pixbuf, base + ".jpg", "jpeg", "quality", "90");
  if (ok && png) ok = save(pixbuf, base + ".png", "png", "compression", "6");
  g_object_unref(pixbuf);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && std::string_view(argv[2]) != "--png")) {
    std::cerr << "usage: drawpictures OUTDIR [--png]\n";
    return 2;
  }
  const bool png = argc == 3;
  if (!pictures::fontInstalled()) {
    std::cerr << "drawpictures: the font " << pictures::kFontFamily
              << " is missing, so the pictures would have no text; install the Debian package "
              << pictures::kFontPackage << "\n";
    return 1;
  }
  for (const Picture& picture : kPictures) {
    if (!render(picture, argv[1], png)) return 1;
  }
  return 0;
}
