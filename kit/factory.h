// Controls made by kind, for windows described as data.
#pragma once

#include <memory>

#include "kit/control.h"
#include "kit/kinds.h"

namespace kit {

class Form;

// A new control of the kind, not yet created; null for a number that is no kind.
std::unique_ptr<Control> MakeControl(ControlKind kind);

// Puts a control, created inside `pages`, on one of its pages (1-based); false when `pages` is no
// tab control.
bool PlaceOnPage(Control& pages, int page, Control& control);

// A skinned window frame becomes the form's frame; other controls need nothing of the form.
void JoinForm(Form& form, Control& control);

}  // namespace kit
