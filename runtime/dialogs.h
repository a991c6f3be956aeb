// Message boxes owned by the program's window.
#pragma once

#include <string>

namespace rt {

// An error box with Retry and Cancel; true when the user chose Retry.
bool AskRetry(const std::string& title, const std::string& message);

}  // namespace rt
