// lumora_json_check FILE: runs the library's well-formedness check on a file,
// so the interface's tests can feed it the bytes its serialiser writes.
// Exit status 0 accepted, 1 refused, 2 unreadable or misused. Test-only.
#include <cstdio>

#include "base/file_io.h"
#include "library/json_check.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lumora_json_check FILE\n");
    return 2;
  }
  auto bytes = lumora::read_bytes(argv[1]);
  if (!bytes) {
    std::fprintf(stderr, "%s\n", bytes.error().c_str());
    return 2;
  }
  return lumora::is_single_json_value(bytes.value()) ? 0 : 1;
}
