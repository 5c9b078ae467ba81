#include "forms/control.h"

#include "forms/application.h"
#include "forms/form.h"

namespace forms {

void Event::fire(Control& sender) const {
  if (!handler_) return;
  // Copy: the handler may rewire the event while it runs.
  Handler handler = handler_;
  sender.form().application().dispatch([&] { handler(sender); });
}

Control::Control(Form* owner, std::string name) : form_(owner), name_(std::move(name)) {}

void Control::setBounds(Bounds bounds) {
  if (bounds == bounds_) return;
  bounds_ = bounds;
  notify(Aspect::Bounds);
}

void Control::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  notify(Aspect::Visible);
}

void Control::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  notify(Aspect::Enabled);
}

void Control::setHint(std::string hint) {
  if (hint == hint_) return;
  hint_ = std::move(hint);
  notify(Aspect::Hint);
}

void Control::setFont(Font font) {
  if (font == font_) return;
  font_ = std::move(font);
  notify(Aspect::Font);
}

void Control::setTextColour(Colour colour) {
  if (colour == textColour_) return;
  textColour_ = colour;
  notify(Aspect::TextColour);
}

}  // namespace forms
