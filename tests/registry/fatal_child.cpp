// Started by the fatal error test: writes one value below the numbered root given on its command
// line ("registry_fatal_child.exe <root number> <subkey path>").
#include <cstdlib>

#include "registry/registry.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  Registry registry;
  return registry.WriteRootValue(std::atoi(argv[1]), argv[2], "v", {1}) ? 0 : 1;
}
