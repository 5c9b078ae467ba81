#include "forms/gtk/peer.h"

#include <algorithm>

#include "forms/application.h"
#include "forms/form.h"

namespace forms::gtk {

namespace {

// Every aspect a control can have, in the order that builds a widget up from nothing: the items
// before the index that selects one of them.
constexpr Aspect kSyncOrder[] = {
    Aspect::Bounds,  Aspect::Enabled,  Aspect::Hint,    Aspect::Font,  Aspect::TextColour,
    Aspect::Caption, Aspect::Text,     Aspect::Lines,   Aspect::Items, Aspect::ItemIndex,
    Aspect::Checked, Aspect::ReadOnly, Aspect::Visible,
};

// The states in which a widget draws its text; a check box's label is drawn prelit under the
// pointer and active while pressed.
constexpr GtkStateType kTextStates[] = {GTK_STATE_NORMAL, GTK_STATE_PRELIGHT, GTK_STATE_ACTIVE};

bool ownWindowsForWindowless = true;

}  // namespace

void setOwnWindowsForWindowless(bool own) { ownWindowsForWindowless = own; }

void nameWidget(GtkWidget* widget, const std::string& name) {
  gtk_widget_set_name(widget, name.c_str());
  atk_object_set_name(gtk_widget_get_accessible(widget), name.c_str());
}

Peer::Peer(Control& control, Scale scale, GtkFixed* parent)
    : scale_(scale), control_(control), parent_(parent) {
  control_.attachPeer(this);
}

Peer::~Peer() { control_.attachPeer(nullptr); }

// A widget without a window draws into its parent's. The form's window is cut up by the windows
// of its entries, at irregular places, into hundreds of rectangles, and every drawing call there
// clips against all of them: a widget that would draw into it gets a small window of its own
// instead, which looks the same (an event box draws the same background) and clips simply.
void Peer::setWidgets(GtkWidget* outer, GtkWidget* main) {
  outer_ = ObjectRef<GtkWidget>::share(outer);
  main_ = main;
  nameWidget(main_, control_.name());
  if (!parent_) return;
  placed_ = outer;
  if (ownWindowsForWindowless && !gtk_widget_get_has_window(outer)) {
    placed_ = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(placed_), outer);
  }
  gtk_fixed_put(parent_, placed_, 0, 0);
}

void Peer::sync() {
  for (Aspect aspect : kSyncOrder) update(aspect, -1);
}

void Peer::update(Aspect aspect, int index) {
  // The count goes down again also when writing fails (a picture that does not load), or the
  // widget's own events would be taken for echoes from then on.
  struct Writing {
    int& count;
    explicit Writing(int& c) : count(c) { ++count; }
    ~Writing() { --count; }
  } writing(writing_);
  write(aspect, index);
}

void Peer::write(Aspect aspect, int index) {
  if (!writeCommon(aspect)) writeOwn(aspect, index);
}

bool Peer::writeCommon(Aspect aspect) {
  switch (aspect) {
    case Aspect::Bounds:
      writePlacement();
      return true;
    case Aspect::Visible:
      writeVisible();
      return true;
    case Aspect::Enabled:
      writeEnabled();
      return true;
    case Aspect::Hint:
      writeHint();
      return true;
    case Aspect::Font:
      writeFont();
      if (fitsItsText()) writePlacement();
      return true;
    case Aspect::TextColour:
      writeTextColour();
      return true;
    default:
      return false;
  }
}

std::vector<GtkWidget*> Peer::hintWidgets() const {
  if (main_ == outer()) return {main_};
  return {outer(), main_};
}

void Peer::writePlacement() {
  const Bounds& b = control_.bounds();
  int width = b.width > 0 ? scale_(b.width) : -1;
  int height = b.height > 0 ? scale_(b.height) : -1;
  if (fitsItsText() && (width > 0 || height > 0)) {
    gtk_widget_set_size_request(outer(), -1, -1);
    GtkRequisition natural;
    gtk_widget_size_request(outer(), &natural);
    if (width > 0) width = std::max(width, natural.width);
    if (height > 0) height = std::max(height, natural.height);
  }
  gtk_widget_set_size_request(outer(), width, height);
  if (parent_) gtk_fixed_move(parent_, placed_, scale_(b.left), scale_(b.top));
}

void Peer::writeVisible() {
  for (GtkWidget* widget : {outer(), placed_}) {
    if (!widget) continue;
    if (control_.visible()) {
      gtk_widget_show(widget);
    } else {
      gtk_widget_hide(widget);
    }
  }
}

void Peer::writeEnabled() { gtk_widget_set_sensitive(outer(), control_.enabled()); }

void Peer::writeHint() {
  const std::string& hint = control_.hint();
  for (GtkWidget* widget : hintWidgets()) {
    gtk_widget_set_tooltip_text(widget, hint.empty() ? nullptr : hint.c_str());
  }
}

void Peer::writeFont() {
  const Font& font = control_.font();
  // Touching a widget's font, even to reset it, gives the widget a style of its own; a widget
  // that never had a font of its own is left with the theme's.
  if (font == Font{} && !ownFont_) return;
  ownFont_ = font != Font{};
  PangoFontDescription* description = nullptr;
  if (font != Font{}) {
    // Start from the theme's font, so a font that names only a size or a weight keeps the rest.
    description = pango_font_description_copy(gtk_widget_get_default_style()->font_desc);
    if (!font.family.empty()) pango_font_description_set_family(description, font.family.c_str());
    if (font.pixelSize > 0) {
      pango_font_description_set_absolute_size(description,
                                               font.pixelSize * scale_.factor * PANGO_SCALE);
    }
    pango_font_description_set_weight(description,
                                      font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  }
  for (GtkWidget* widget : textWidgets()) gtk_widget_modify_font(widget, description);
  if (description) pango_font_description_free(description);
}

void Peer::writeTextColour() {
  Colour colour = control_.textColour();
  if (colour.isDefault && !ownColour_) return;
  ownColour_ = !colour.isDefault;
  GdkColor gdk{0, static_cast<guint16>(colour.red * 257), static_cast<guint16>(colour.green * 257),
               static_cast<guint16>(colour.blue * 257)};
  const GdkColor* value = colour.isDefault ? nullptr : &gdk;
  for (GtkWidget* widget : textWidgets()) {
    for (GtkStateType state : kTextStates) {
      // Labels draw their text in the foreground colour, entries and text views in the text one.
      if (GTK_IS_LABEL(widget)) {
        gtk_widget_modify_fg(widget, state, value);
      } else {
        gtk_widget_modify_text(widget, state, value);
      }
    }
  }
}

void Peer::connect(gpointer instance, const char* signal, GCallback callback, bool after) {
  connections_.emplace_back(instance, signal, callback, this, after);
}

void Peer::deliver(const std::function<void()>& action) {
  if (writing()) return;
  control_.form().application().dispatchFromLoop(action);
}

void Peer::connectDoubleClick(GtkWidget* widget) {
  // Before the widget's own handlers, which stop the events (entries, text views).
  connect(widget, "button-press-event", G_CALLBACK(onButtonPress));
  connect(widget, "button-release-event", G_CALLBACK(onButtonRelease));
}

gboolean Peer::onButtonPress(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* peer = static_cast<Peer*>(self);
  if (event->type == GDK_2BUTTON_PRESS && event->button == 1) peer->doublePressed_ = true;
  // The widget's own handling (placing the cursor, selecting a word) goes on.
  return FALSE;
}

// The control hears of the double click once the button is up again and the widget has handled
// the release itself: a handler's modal dialog would otherwise take the release, and a text view
// selecting words would keep the pointer grabbed for it after the dialog.
gboolean Peer::onButtonRelease(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* peer = static_cast<Peer*>(self);
  if (event->button == 1 && std::exchange(peer->doublePressed_, false) &&
      !peer->doubleClick_.active()) {
    peer->doubleClick_.start(g_idle_add(deliverDoubleClick, peer));
  }
  return FALSE;
}

gboolean Peer::deliverDoubleClick(gpointer self) {
  auto* peer = static_cast<Peer*>(self);
  peer->doubleClick_.finished();
  peer->deliver([peer] { peer->control_.userDoubleClick(); });
  return FALSE;
}

}  // namespace forms::gtk
