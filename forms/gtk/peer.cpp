// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/peer.h"

#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <cmath>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/gtk/font_sharing.h"
#include "forms/gtk/paint_group.h"
#include "forms/gtk/pending_writes.h"

namespace forms::gtk {

namespace {

// Every aspect a control can have, in the order that builds a widget up from nothing: the items
// before the index that selects one of them. The relations to the labels that name the control
// are left to the form, which relates every widget once all of them are made.
constexpr Aspect kSyncOrder[] = {
    Aspect::Bounds,  Aspect::Enabled,  Aspect::Hint,           Aspect::Font,    Aspect::TextColour,
    Aspect::Caption, Aspect::Text,     Aspect::Lines,          Aspect::Items,   Aspect::ItemIndex,
    Aspect::Checked, Aspect::ReadOnly, Aspect::AccessibleName, Aspect::Visible,
};

// The states in which a widget draws its text; a check box's label is drawn prelit under the
// pointer and active while pressed.
constexpr GtkStateType kTextStates[] = {GTK_STATE_NORMAL, GTK_STATE_PRELIGHT, GTK_STATE_ACTIVE};

bool ownWindowsForWindowless = true;

}  // namespace

// Without an accessibility implementation (gail, loaded as a GTK module) every widget gets ATK's
// no-op object, and names, IDs and relations on it reach nobody. Asking for the object also makes
// it, and keeps it for the widget's life; one made now would stay a no-op object even if an
// implementation were loaded later.
bool accessibilityOn() {
  AtkObjectFactory* factory = atk_registry_get_factory(atk_get_default_registry(), GTK_TYPE_WIDGET);
  return factory && !ATK_IS_NO_OP_OBJECT_FACTORY(factory);
}

void setOwnWindowsForWindowless(bool own) { ownWindowsForWindowless = own; }
bool ownWindowsForWindowlessControls() { return ownWindowsForWindowless; }

void nameWidget(GtkWidget* widget, const std::string& name) {
  const std::string text = shown(name);
  gtk_widget_set_name(widget, text.c_str());
  if (accessibilityOn())
    atk_object_set_accessible_id(gtk_widget_get_accessible(widget), text.c_str());
}

Peer::Peer(Control& control, Scale scale, GtkFixed* parent)
    : scale_(scale), control_(control), parent_(parent) {
  control_.attachPeer(this);
}

Peer::~Peer() {
  PendingWrites::instance().forget(*this);
  control_.attachPeer(nullptr);
}

// A widget without a window draws into its parent's. The form's window is cut up by the windows
// of its entries, at irregular places, into hundreds of rectangles, and every drawing call there
// clips against all of them: a widget that would draw into it gets a small window of its own
// instead, which looks the same (an event box draws the same background) and clips simply. In a
// paint group the group's window is that window.
void Peer::setWidgets(GtkWidget* outer, GtkWidget* main) {
  outer_ = ObjectRef<GtkWidget>::share(outer);
  main_ = main;
  nameWidget(main_, control_.name());
  if (!parent_) return;
  placed_ = outer;
  if (ownWindowsForWindowless && !paintOriginOf(parent_) && !gtk_widget_get_has_window(outer)) {
    placed_ = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(placed_), outer);
  }
  gtk_fixed_put(parent_, placed_, 0, 0);
}

// A new widget is built up at once, also inside a handler: it is shown in the same write.
void Peer::sync() {
  for (Aspect aspect : kSyncOrder) writeNow(aspect, -1);
}

void Peer::update(Aspect aspect, int index) {
  PendingWrites& pending = PendingWrites::instance();
  if (pending.holding()) {
    pending.hold(*this, aspect, index);
    return;
  }
  writeNow(aspect, index);
}

void Peer::writeNow(Aspect aspect, int index) {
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
  if (aspect == Aspect::Caption) writeAccessibleName();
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
    case Aspect::AccessibleName:
      writeAccessibleName();
      return true;
    case Aspect::LabelledBy:
      writeLabelling();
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
  if (parent_) {
    // In a paint group: the same pixels on screen, from the group's scaled corner.
    const PaintOrigin* origin = widenPaintGroup(parent_, b.left, b.top, scale_);
    const int x = scale_(b.left) - (origin ? scale_(origin->left) : 0);
    const int y = scale_(b.top) - (origin ? scale_(origin->top) : 0);
    gtk_fixed_move(parent_, placed_, x, y);
  }
  fitTexts();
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
  const std::string hint = shown(control_.shownHint());
  for (GtkWidget* widget : hintWidgets()) {
    gtk_widget_set_tooltip_text(widget, hint.empty() ? nullptr : hint.c_str());
  }
}

void Peer::writeFont() {
  const Font& font = control_.font();
  // Touching a widget's font, even to reset it, gives the widget a style of its own; a widget
  // that never had a font of its own is left with the theme's, unless its window draws texts
  // smaller than the theme does.
  const bool shrunk = scale_.text != 1.0;
  if (font == Font{} && !ownFont_ && !shrunk) return;
  ownFont_ = font != Font{} || shrunk;
  PangoFontDescription* description = nullptr;
  if (ownFont_) {
    // Start from the theme's font, so a font that names only a size or a weight keeps the rest.
    description = pango_font_description_copy(gtk_widget_get_default_style()->font_desc);
    const char* themeFamily = pango_font_description_get_family(description);
    const std::string family = concreteFamily(!font.family.empty() ? font.family
                                              : themeFamily        ? themeFamily
                                                                   : std::string());
    if (!family.empty()) pango_font_description_set_family(description, family.c_str());
    if (font.pixelSize > 0) {
      pango_font_description_set_absolute_size(description,
                                               font.pixelSize * scale_.factor * PANGO_SCALE);
    } else if (shrunk) {
      const double size = pango_font_description_get_size(description) * scale_.text;
      if (pango_font_description_get_size_is_absolute(description)) {
        pango_font_description_set_absolute_size(description, size);
      } else {
        pango_font_description_set_size(description, static_cast<gint>(std::lround(size)));
      }
    }
    pango_font_description_set_weight(description,
                                      font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  }
  for (GtkWidget* widget : textWidgets()) gtk_widget_modify_font(widget, description);
  if (description) pango_font_description_free(description);
  fitTexts();
}

// Each colour modification makes the widget look its style up anew, which is most of what
// changing a colour costs: every state's colour goes into the widget's own style at once.
void Peer::writeTextColour() {
  Colour colour = control_.textColour();
  if (colour.isDefault && !ownColour_) return;
  ownColour_ = !colour.isDefault;
  const GdkColor gdk{0, static_cast<guint16>(colour.red * 257),
                     static_cast<guint16>(colour.green * 257),
                     static_cast<guint16>(colour.blue * 257)};
  for (GtkWidget* widget : textWidgets()) {
    // Labels draw their text in the foreground colour, entries and text views in the text one.
    const bool label = GTK_IS_LABEL(widget);
    const GtkRcFlags flag = label ? GTK_RC_FG : GTK_RC_TEXT;
    GtkRcStyle* style = gtk_widget_get_modifier_style(widget);
    for (GtkStateType state : kTextStates) {
      if (colour.isDefault) {
        style->color_flags[state] = static_cast<GtkRcFlags>(style->color_flags[state] & ~flag);
      } else {
        (label ? style->fg : style->text)[state] = gdk;
        style->color_flags[state] = static_cast<GtkRcFlags>(style->color_flags[state] | flag);
      }
    }
    gtk_widget_modify_style(widget, style);
  }
}

void Peer::writeAccessibleName() {
  const std::string name = shown(control_.accessibleName());
  // Without a name of its own an object is named by the toolkit (a button by its label).
  if (name.empty() || !accessibilityOn()) return;
  for (GtkWidget* widget : accessibleWidgets()) {
    atk_object_set_name(gtk_widget_get_accessible(widget), name.c_str());
  }
}

namespace {

// Drops the object's relations of one type, and the opposite relations of their targets.
void removeRelations(AtkObject* object, AtkRelationType type, AtkRelationType opposite) {
  AtkRelationSet* relations = atk_object_ref_relation_set(object);
  if (AtkRelation* relation = atk_relation_set_get_relation_by_type(relations, type)) {
    GPtrArray* targets = atk_relation_get_target(relation);
    std::vector<AtkObject*> others;
    for (guint i = 0; i < targets->len; ++i) {
      others.push_back(ATK_OBJECT(g_ptr_array_index(targets, i)));
    }
    atk_relation_set_remove(relations, relation);
    for (AtkObject* other : others) atk_object_remove_relationship(other, opposite, object);
  }
  g_object_unref(relations);
}

}  // namespace

void Peer::writeLabelling() {
  if (!accessibilityOn()) return;
  for (GtkWidget* widget : accessibleWidgets()) {
    AtkObject* object = gtk_widget_get_accessible(widget);
    removeRelations(object, ATK_RELATION_LABELLED_BY, ATK_RELATION_LABEL_FOR);
    for (const Control* label : control_.labelledBy()) {
      const auto* labelPeer = dynamic_cast<const Peer*>(label->peer());
      if (!labelPeer) continue;
      AtkObject* target = gtk_widget_get_accessible(labelPeer->main());
      atk_object_add_relationship(object, ATK_RELATION_LABELLED_BY, target);
      atk_object_add_relationship(target, ATK_RELATION_LABEL_FOR, object);
    }
  }
}

std::vector<Peer::FocusStop> Peer::focusStops(int) const { return {{outer(), main_}}; }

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

void Peer::showTextFromStartOnFocusOut(GtkWidget* entry) {
  connect(entry, "focus-out-event", G_CALLBACK(onEntryFocusOut), true);
}

// A long text would go on showing its end, where the cursor was: the start says what it is.
gboolean Peer::onEntryFocusOut(GtkWidget* entry, GdkEventFocus*, gpointer) {
  gtk_editable_set_position(GTK_EDITABLE(entry), 0);
  return FALSE;
}

void Peer::connectKeys(GtkWidget* widget, bool after) {
  connect(widget, "key-press-event", G_CALLBACK(onKeyPress), after);
}

gboolean Peer::onKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
  auto* peer = static_cast<Peer*>(self);
  // Keys with Alt or a logo key held belong to the desktop and to mnemonics.
  constexpr guint kForeign = GDK_MOD1_MASK | GDK_SUPER_MASK | GDK_HYPER_MASK | GDK_META_MASK;
  if (event->state & kForeign) return FALSE;
  guint keyval = gdk_keyval_to_lower(event->keyval);
  // The keypad's Enter is a Return to the user.
  if (keyval == GDK_KP_Enter || keyval == GDK_ISO_Enter) keyval = GDK_Return;
  const gchar* name = gdk_keyval_name(keyval);
  if (!name) return FALSE;
  Key key{name, (event->state & GDK_CONTROL_MASK) != 0};
  if (peer->writing() || !peer->control_.handlesKey(key)) return FALSE;
  peer->deliver([peer, &key] { peer->control_.userKey(key); });
  return TRUE;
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
