// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Peers of the controls that show a caption or a picture: label, button, image.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "forms/gtk/peers.h"

namespace forms::gtk {

namespace {

class LabelPeer final : public Peer {
 public:
  LabelPeer(Label& label, Scale scale, GtkFixed* parent)
      : Peer(label, scale, parent), label_(label) {
    GtkWidget* widget = gtk_label_new(nullptr);
    gtk_misc_set_alignment(GTK_MISC(widget), 0.0f, 0.0f);
    setWidgets(widget, widget);
    sync();
  }

 private:
  void writeOwn(Aspect aspect, int) override {
    if (aspect != Aspect::Caption) return;
    gtk_label_set_text(GTK_LABEL(main()), shown(label_.caption()).c_str());
    writePlacement();
  }
  bool fitsItsText() const override { return true; }

  Label& label_;
};

class ButtonPeer final : public Peer {
 public:
  ButtonPeer(Button& button, Scale scale, GtkFixed* parent)
      : Peer(button, scale, parent), button_(button) {
    GtkWidget* widget = gtk_button_new();
    // A label of our own, so font and colour stay on it when the caption changes.
    label_ = gtk_label_new(nullptr);
    gtk_container_add(GTK_CONTAINER(widget), label_);
    gtk_widget_show(label_);
    setWidgets(widget, widget);
    connect(widget, "clicked", G_CALLBACK(onClicked));
    sync();
  }

 private:
  void writeOwn(Aspect aspect, int) override {
    if (aspect != Aspect::Caption) return;
    const std::string caption = shown(button_.caption());
    int key = button_.accessKey();
    if (key < 0) {
      gtk_label_set_text(GTK_LABEL(label_), caption.c_str());
      return;
    }
    // The caption as a mnemonic text: its own underscores doubled, one before the access key.
    std::string marked;
    for (size_t i = 0; i < caption.size(); ++i) {
      if (static_cast<int>(i) == key) marked += '_';
      if (caption[i] == '_') marked += '_';
      marked += caption[i];
    }
    gtk_label_set_text_with_mnemonic(GTK_LABEL(label_), marked.c_str());
    gtk_label_set_mnemonic_widget(GTK_LABEL(label_), main());
  }
  std::vector<GtkWidget*> textWidgets() const override { return {label_}; }

  static void onClicked(GtkButton*, gpointer self) {
    auto* peer = static_cast<ButtonPeer*>(self);
    peer->deliver([peer] { peer->button_.userClick(); });
  }

  Button& button_;
  GtkWidget* label_;
};

// Only the picture at the size shown is kept: a decoded picture at its own size takes several
// times the memory. When the bounds give it another size, it is decoded and scaled anew.
class ImagePeer final : public Peer {
 public:
  ImagePeer(Image& image, Scale scale, GtkFixed* parent) : Peer(image, scale, parent) {
    GtkWidget* widget = gtk_image_new();
    setWidgets(widget, widget);
    sync();
  }

 private:
  struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
  };

  void write(Aspect aspect, int index) override {
    Peer::write(aspect, index);
    if (aspect == Aspect::Bounds) showScaled();
  }

  const Image& image() const { return static_cast<const Image&>(control()); }

  ObjectRef<GdkPixbuf> decode() const {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("jpeg", nullptr);
    GError* error = nullptr;
    // A failed write closes the loader itself.
    const auto* bytes = reinterpret_cast<const guchar*>(image().jpeg().data());
    bool ok = gdk_pixbuf_loader_write(loader, bytes, image().jpeg().size(), &error) &&
              gdk_pixbuf_loader_close(loader, &error);
    ObjectRef<GdkPixbuf> picture;
    if (ok) picture = ObjectRef<GdkPixbuf>::share(gdk_pixbuf_loader_get_pixbuf(loader));
    std::string reason = error ? error->message : "";
    if (error) g_error_free(error);
    g_object_unref(loader);
    if (!ok) throw std::runtime_error("Cannot show the picture " + image().name() + ": " + reason);
    return picture;
  }

  // The largest size of the picture's proportions that fits the bounds; a bound of 0 leaves
  // the picture's own size in that direction.
  Size fitted(Size own) const {
    const Bounds& bounds = control().bounds();
    double factor = 1.0;
    if (bounds.width > 0 && bounds.height > 0) {
      factor = std::min(static_cast<double>(scale_(bounds.width)) / own.width,
                        static_cast<double>(scale_(bounds.height)) / own.height);
    } else if (bounds.width > 0) {
      factor = static_cast<double>(scale_(bounds.width)) / own.width;
    } else if (bounds.height > 0) {
      factor = static_cast<double>(scale_(bounds.height)) / own.height;
    }
    return {std::max(1, static_cast<int>(std::lround(own.width * factor))),
            std::max(1, static_cast<int>(std::lround(own.height * factor)))};
  }

  void showScaled() {
    if (image().jpeg().empty()) return;
    // The picture's own size is known once it has been decoded the first time.
    if (own_.width > 0 && fitted(own_) == shown_) return;
    ObjectRef<GdkPixbuf> picture = decode();
    own_ = {gdk_pixbuf_get_width(picture.get()), gdk_pixbuf_get_height(picture.get())};
    const Size size = fitted(own_);
    if (size == shown_) return;
    GdkPixbuf* scaled =
        gdk_pixbuf_scale_simple(picture.get(), size.width, size.height, GDK_INTERP_HYPER);
    gtk_image_set_from_pixbuf(GTK_IMAGE(outer()), scaled);
    g_object_unref(scaled);
    shown_ = size;
  }

  Size own_;
  Size shown_;
};

}  // namespace

std::unique_ptr<Peer> makeLabelPeer(Label& label, Scale scale, GtkFixed* parent) {
  return std::make_unique<LabelPeer>(label, scale, parent);
}

std::unique_ptr<Peer> makeButtonPeer(Button& button, Scale scale, GtkFixed* parent) {
  return std::make_unique<ButtonPeer>(button, scale, parent);
}

std::unique_ptr<Peer> makeImagePeer(Image& image, Scale scale, GtkFixed* parent) {
  return std::make_unique<ImagePeer>(image, scale, parent);
}

}  // namespace forms::gtk
