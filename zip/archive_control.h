// The ZIP archive control of a window: not drawn, it extracts archives on command.
#pragma once

#include <string>

#include "kit/control.h"

namespace zip {

class ArchiveControl final : public kit::Control {
 public:
  bool Create(HWND, int, const kit::Settings&, kit::Listener&) override { return true; }
  HWND Window() const override { return nullptr; }

  // Every entry below the destination: 1 when all are done, 0 on a failure, -1 without archive.
  int Extract(const std::string& archive, const std::string& destination);
};

}  // namespace zip
