// The frame: a card that holds a few controls of its own.
#pragma once

#include "kit/container.h"

namespace kit {

class Panel : public Container {
 public:
  bool Create(HWND parent, int id, const Settings& settings, Listener& listener) override {
    return CreateContainer(parent, id, settings, listener, "VelmoKit.Panel");
  }
};

}  // namespace kit
